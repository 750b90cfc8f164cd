// A version 2.1 test file built from its layout: 73 header lines, 8 port blocks of 168 values
// (port record, 17 points of 8 values, two probe sets of 12) and 20 closing values, one value a
// line, CR LF. Tests set the lines and values they are about; the rest hold plain defaults.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace corvanta::testing {

struct V21Sample {
    std::array<std::string, 74> line;  // line[1..73]
    // values[port][k]: k 0..7 the port record, 8 + 8 * (point - 1) + column the points, 144..167 probes
    std::array<std::array<std::string, 168>, 8> values;
    int closing_values = 20;
    long cut_after_values = -1;  // stop the data block after this many values (-1: whole)

    V21Sample() {
        line[1] = "KZR2100TEST-VXQ";
        for (int n = 2; n <= 73; ++n) line[n] = "";
        for (int n : {11, 17, 28, 35, 37, 50, 51, 52, 53}) line[n] = "N";
        line[2] = "Bench sample";
        const char* ranges[6] = {"36", "72", "150", "300", "450", "600"};
        for (int k = 0; k < 6; ++k) line[29 + k] = line[41 + k] = ranges[k];
        line[14] = "28";
        line[15] = "28";
        line[36] = "10";
        line[39] = "100";
        line[40] = "I";
        line[48] = "1";
        line[54] = "2";
        line[55] = "2.02";
        line[59] = "1.5";
        line[60] = "R";
        line[61] = "4";
        line[63] = "1";
        line[64] = "1.6";
        line[68] = "1.3";
        line[69] = "R";
        line[70] = "4";
        line[71] = "1";
        line[72] = "1";
        for (auto& port : values)
            for (auto& v : port) v = "";
        values[0][0] = "7-4-98";
        values[0][1] = "10:30 am";
        values[0][2] = "0";
        values[0][3] = "0";
        for (int p = 0; p < 8; ++p) {
            values[p][6] = "1.5";
            for (int r = 1; r <= 3; ++r) Point(p, r, 0.1 * r, 4, 28, 50 + 10 * r);
        }
    }

    // A point: lift, range, test pressure, flow pressure % (other columns empty).
    void Point(int port, int point, double lift, int range, double test_pres, double flow_pct) {
        auto& v = values[port];
        const int at = 8 + 8 * (point - 1);
        v[at + 0] = Num(lift);
        v[at + 2] = Num(range);
        v[at + 3] = Num(test_pres);
        v[at + 4] = Num(flow_pct);
    }
    std::string& Cell(int port, int point, int column) { return values[port][8 + 8 * (point - 1) + column]; }
    std::string& Probe(int port, int set, int probe) { return values[port][144 + 12 * set + probe - 1]; }

    static std::string Num(double v) {
        std::string s = std::to_string(v);
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            const bool dot = s.back() == '.';
            s.pop_back();
            if (dot) break;
        }
        return s;
    }

    std::string Bytes(int header_lines = 73) const {
        std::string out;
        for (int n = 1; n <= header_lines; ++n) out += line[n] + "\r\n";
        if (header_lines < 73) return out;
        long written = 0;
        for (const auto& port : values)
            for (const auto& v : port) {
                if (cut_after_values >= 0 && written >= cut_after_values) return out;
                out += (v.find(',') != std::string::npos ? "\"" + v + "\"" : v) + "\r\n";
                ++written;
            }
        for (int k = 0; k < closing_values; ++k) out += "0\r\n";
        return out;
    }
};

}  // namespace corvanta::testing
