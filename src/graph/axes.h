// Round axis scales: the ends and division count of one axis for a requested range.
#pragma once

#include <string>
#include <vector>

namespace corvanta {

struct AxisScale {
    double max = 0;
    double min = 0;
    int divisions = 0;                // for an axis across zero, those of the larger side
    std::vector<std::string> labels;  // crank-degree tick texts ("TDC", "BDC"), when asked for
};

// H and L are the requested high and low ends; for an axis across zero the smaller side is set
// to 0 in them (the label format follows the larger side). x_axis: the X axis; crank: the X axis
// is in crank degrees; tdc_labels: crank ticks at 180/540 read "BDC", 360/720 "TDC".
AxisScale NiceAxisScale(double& H, double& L, bool x_axis, bool crank, bool tdc_labels);

// Label masks by the span |H - L| of the axis.
std::string YLabelFormat(double span);
std::string XLabelFormat(double span);

}  // namespace corvanta
