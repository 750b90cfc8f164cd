// The rows of the Edit Graph Title and Legend dialog: the graph title, then each graphed test and
// its lines, with their standard and new names.
#pragma once

#include <string>
#include <vector>

#include "model/graph_state.h"

namespace corvanta {

struct NameRow {
    std::string label;
    std::string std_name;
    std::string new_name;
};

int NameRowCount(const GraphState& g);
NameRow GetNameRow(const GraphState& g, int n);
// The new name of row n as stored (NewGrTitle, a NewTestName or a NewLineName entry).
std::string& NewNameOfRow(GraphState& g, int n);
// A list line: the label in 9 columns, the standard name (first 16 characters and "..." when it
// is longer than 18) up to column 30, then the new name.
std::string NameListLine(const NameRow& row);
// The list's lines. Mode 1 also keeps each row's new name in saved; mode 2 puts the kept names
// back (the lines show the names read before).
std::vector<std::string> FillNameList(GraphState& g, int mode, std::vector<std::string>& saved);
// The longest new name of row n.
int NameMaxLength(int n);

}  // namespace corvanta
