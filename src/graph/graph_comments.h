// The Printed Graph Comments dialog as the core sees it: which blocks the printed graph carries,
// the comment of each graphed test (data set), the graph comment, and the standard or
// alternative titles. The Qt dialog shows View and hands every user action to the functions below.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/app_state.h"
#include "model/services.h"

namespace corvanta {

inline constexpr const char* kStdTitlesFixedText =
    "Standard Titles can not be changed.  Choose 'Alt Titles' to change these titles.";

struct GraphCommentsHooks {
    std::function<void(int tip)> ShowTip;           // modal; sets TipShown
    std::function<void(int topic)> ShowHelp;       // modeless
    std::function<void()> ShowTitles;              // Edit Graph Title and Legend
    std::function<void(const std::string&)> SetMainComments;  // the main window's comment box
};

class GraphComments {
public:
    // Colour numbers of the labels that follow the check boxes.
    static constexpr int kOn = 0, kOffLabel = 8, kOffText = 7;

    struct View {
        std::string frame_caption;
        std::array<bool, 15> option_visible{};
        std::array<std::string, 15> option_caption;
        int option_marked = -1;  // -1 none
        std::array<bool, 4> check{};
        bool alt_titles = false;
        std::string title_label;  // Label2, the standard title
        std::string title_box;    // Text2, the alternative title
        std::string test_comment;   // Text1(1)
        std::string graph_comment;  // Text1(2)
        std::array<int, 3> label_colour{};  // Label1(0..2)
        int summary_colour = 0;             // Label3
        bool test_comment_enabled = true;
        int test_comment_colour = 0;
        bool graph_comment_enabled = true;
        int graph_comment_colour = 0;
    };

    GraphComments(AppState& app, Prompt& prompt, GraphCommentsHooks hooks = {});

    const View& Shown() const { return view_; }
    int DataSet() const { return data_set_; }

    // Loading and every activation.
    void Load();
    void Activate();
    void ShowDataSetTexts();
    // Closing by any path.
    void StorePrintChoices();

    // User actions.
    void OptionClicked(int i);  // data-set button i (0 = data set 1)
    void CheckClicked(int i, bool marked);
    void TitlesChosen(bool alt);
    void TitleLabelClicked();
    void TitleBoxChanged(const std::string& text);
    void TestCommentChanged(const std::string& text);
    void GraphCommentChanged(const std::string& text);
    void Help();
    void SeeTitles();

private:
    void SetTestCommentBox(const std::string& text);

    AppState& app_;
    Prompt& prompt_;
    GraphCommentsHooks hooks_;
    View view_;
    int data_set_ = 0;
    bool loading_ = false;
    bool filling_ = false;
};

}  // namespace corvanta
