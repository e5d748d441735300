/*
 * Splits UTF-8 text into paragraphs at newlines and fills lines greedily, using widths measured on
 * the canvas. It then draws the lines from the top of the box, or centred vertically, aligning
 * each line left, right or centre, with the box set as the clip for the whole run.
 */
#include "plot/text_box.h"

#include <string>
#include <vector>

namespace vt::plot {

void drawTextBox(Canvas& canvas, Rect box, std::string_view utf8, const Font& font, Align align,
                 bool verticalCentre) {
    const double width = box.right - box.left;
    // An empty box or empty text draws nothing and sets no clip.
    if (width <= 0 || box.bottom <= box.top || utf8.empty()) return;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= test lets a trailing "\n" yield a final empty paragraph: "a\n" gives "a" and "", and
    // the trailing blank is dropped below.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view para = utf8.substr(start, end - start);
        std::string line;
        std::size_t p = 0;
        while (p < para.size()) {
            // Runs of spaces collapse to a single space between words.
            while (p < para.size() && para[p] == ' ')
                ++p;
            std::size_t q = para.find(' ', p);
            if (q == std::string_view::npos) q = para.size();
            if (q == p) break;
            std::string word(para.substr(p, q - p));
            std::string candidate = line.empty() ? word : line + " " + word;
            // The first word of a line is always kept, even when it alone is wider than the box.
            if (!line.empty() && canvas.measureText(candidate, font).width > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            p = q;
        }
        // An empty paragraph adds an empty line, which prints as a blank line.
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty()) return;
    // One height, measured from "Ag", spaces every line.
    const double lineHeight = canvas.measureText("Ag", font).height;
    double y = box.top;
    // For example, a 1.0 in box with three 0.2 in lines starts at top + 0.2; text taller than the
    // box starts above the top, where the clip hides it.
    if (verticalCentre) y = box.top + (box.bottom - box.top - lineHeight * double(lines.size())) / 2;
    canvas.setClip(box);
    for (const auto& l : lines) {
        // Lines starting at or below the bottom edge are not drawn.
        if (y >= box.bottom) break;
        double x = box.left;
        if (align != Align::Left) {
            const double w = canvas.measureText(l, font).width;
            x = align == Align::Right ? box.right - w : box.left + (width - w) / 2;
        }
        if (!l.empty()) canvas.drawText(Point{x, y}, l, font, kBlack);
        y += lineHeight;
    }
    canvas.clearClip();
}

} // namespace vt::plot
