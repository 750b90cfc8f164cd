/*
 * Keeps a view record of the comments dialog in step with the application state. A user action
 * changes the view or the state and, where a choice affects other fields, goes on to
 * ShowDataSetTexts, which refills the view for the data set in data_set_. Comments and titles
 * reach the state as they are typed, while the four print choices stay in the view until
 * StorePrintChoices. Load has to be followed by Activate, which ends the loading phase that holds
 * back the tip.
 */
#include "graph/graph_comments.h"

#include <algorithm>

#include "model/text_conv.h"

namespace corvanta {

namespace {
constexpr int kCommentsTip = 19;
constexpr int kCommentsHelpTopic = 567;
}  // namespace

GraphComments::GraphComments(AppState& app, Prompt& prompt, GraphCommentsHooks hooks)
    : app_(app), prompt_(prompt), hooks_(std::move(hooks)) {}

void GraphComments::Load() {
    // Stays set after Load returns, until Activate clears it, so that filling the boxes from the
    // state does not open the tip.
    loading_ = true;
    data_set_ = 0;
    const GraphState& g = app_.graphscreen;
    const ConfigSettings& c = app_.config;
    view_ = View{};
    view_.frame_caption = Str(g.NumGrTests) + " Graph Data Sets  ";
    for (int i = 0; i < 15; ++i) {
        view_.option_caption[static_cast<size_t>(i)] = std::to_string(i + 1);
        view_.option_visible[static_cast<size_t>(i)] = i < g.NumGrTests;
    }
    view_.check = {c.PrtSummaries == 1, c.PrtTestCmnts == 1, c.PrtGrComment == 1, c.PrtDataTable == 1};
    TitlesChosen(g.UseNewTitles != 0);
}

void GraphComments::Activate() {
    app_.ChildFormUp = 0;
    loading_ = true;
    ShowDataSetTexts();
    loading_ = false;
}

void GraphComments::ShowDataSetTexts() {
    GraphState& g = app_.graphscreen;
    // A marked button decides the data set; with none marked, or a mark beyond the graphed tests,
    // the one used last stays.
    if (view_.option_marked >= 0 && view_.option_marked < g.NumGrTests) data_set_ = view_.option_marked;
    const size_t ds = static_cast<size_t>(std::clamp(data_set_, 0, static_cast<int>(g.GrTestCmnt.size()) - 1));
    view_.graph_comment = app_.config.GrComment;
    SetTestCommentBox(g.GrTestCmnt[ds]);

    // TitleBoxChanged serves typing and this fill alike. The flag stops it before it stores the
    // text, else the lower-case standard title shown for an empty alternative would be saved as an
    // alternative title.
    filling_ = true;
    if (g.UseNewTitles != 0) {
        const std::string& alt = g.NewTestName[ds];
        TitleBoxChanged(alt.empty() ? LCase(g.StdTestName[ds]) : alt);
    } else {
        view_.title_label = LCase(g.StdTestName[ds]);
    }
    filling_ = false;

    for (size_t i = 0; i < 3; ++i) view_.label_colour[i] = view_.check[i] ? kOn : kOffLabel;
    view_.summary_colour = view_.check[0] ? kOn : kOffLabel;
    view_.test_comment_enabled = view_.check[1];
    view_.test_comment_colour = view_.check[1] ? kOn : kOffText;
    view_.graph_comment_enabled = view_.check[2];
    view_.graph_comment_colour = view_.check[2] ? kOn : kOffText;
}

// The box changes as a typed change does when its text is not the one it shows.
void GraphComments::SetTestCommentBox(const std::string& text) {
    // Without this test a refresh with nothing changed would still count as an edit and set
    // GrCmntsEdited.
    if (text == view_.test_comment) return;
    TestCommentChanged(text);
}

void GraphComments::StorePrintChoices() {
    ConfigSettings& c = app_.config;
    c.PrtSummaries = view_.check[0] ? 1 : 0;
    c.PrtTestCmnts = view_.check[1] ? 1 : 0;
    c.PrtGrComment = view_.check[2] ? 1 : 0;
    c.PrtDataTable = view_.check[3] ? 1 : 0;
}

void GraphComments::OptionClicked(int i) {
    if (i < 0 || i >= app_.graphscreen.NumGrTests || i >= 15) return;
    view_.option_marked = i;
    ShowDataSetTexts();
}

void GraphComments::CheckClicked(int i, bool marked) {
    if (i < 0 || i > 3) return;
    view_.check[static_cast<size_t>(i)] = marked;
    ShowDataSetTexts();
}

void GraphComments::TitlesChosen(bool alt) {
    view_.alt_titles = alt;
    // Stored at once, unlike the check boxes, because ShowDataSetTexts reads the title choice from
    // the state.
    app_.graphscreen.UseNewTitles = alt ? 1 : 0;
    ShowDataSetTexts();
}

void GraphComments::TitleLabelClicked() { prompt_.Message(kStdTitlesFixedText, "", Buttons::OK); }

void GraphComments::TitleBoxChanged(const std::string& text) {
    view_.title_box = text;
    if (filling_) return;
    GraphState& g = app_.graphscreen;
    const size_t ds = static_cast<size_t>(std::clamp(data_set_, 0, static_cast<int>(g.NewTestName.size()) - 1));
    g.NewTestName[ds] = text;
}

void GraphComments::TestCommentChanged(const std::string& text) {
    view_.test_comment = text;
    ConfigSettings& c = app_.config;
    if (c.TipShown[kCommentsTip] == 0 && !loading_ && hooks_.ShowTip) {
        app_.ChildFormUp = 1;
        app_.TipNumber = kCommentsTip;
        hooks_.ShowTip(kCommentsTip);
        app_.ChildFormUp = 0;
    }
    GraphState& g = app_.graphscreen;
    app_.GrCmntsEdited = 1;
    const size_t ds = static_cast<size_t>(std::clamp(data_set_, 0, static_cast<int>(g.GrTestCmnt.size()) - 1));
    g.GrTestCmnt[ds] = text;
    // Data set 1 is the current test only when the graph took it first; otherwise its comment is
    // another test's and must not reach the current test's comments (a save would keep it).
    if (ds == 0 && g.FirstSetIsCurrent == 1) {
        // The change lasts while the graph screen is open: its closing gives the comments back.
        if (g.CommentsEditedForGraph == 0) {
            // Taken at the first change alone: when A becomes AB and then ABC, the text kept for
            // giving back is still A.
            g.CommentsEditedForGraph = 1;
            g.CommentsBeforeGraph = app_.test.TestComments;
        }
        g.CommentsFromGraph = text;
        app_.test.TestComments = text;
        if (hooks_.SetMainComments) hooks_.SetMainComments(text);
    }
}

void GraphComments::GraphCommentChanged(const std::string& text) {
    view_.graph_comment = text;
    app_.config.GrComment = text;
}

void GraphComments::Help() {
    if (!hooks_.ShowHelp) return;
    // Stays 1 on return, as the help window does not hold up the caller; Activate sets it back to
    // 0.
    app_.ChildFormUp = 1;
    hooks_.ShowHelp(kCommentsHelpTopic);
}

void GraphComments::SeeTitles() {
    if (!hooks_.ShowTitles) return;
    app_.ChildFormUp = 1;
    hooks_.ShowTitles();
}

}  // namespace corvanta
