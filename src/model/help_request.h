// The page the help window is asked to show, kept in the program-wide state.
#pragma once

namespace corvanta {

// The request to the help window and the last page of the topic it shows.
struct HelpRequest {
    int HelpTopic = 0;
    int HelpPage = 0;      // counted from 0
    int HelpLastPage = 0;  // set by the window from the topic table
};

}  // namespace corvanta
