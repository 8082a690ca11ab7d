/*
 * Turns the summed match counts into a plain text report, Markdown, CSV and an SVG chart. Matches
 * are first added into cells, and the four writers then walk levels by skills through at(), taking
 * every rate and mean from the cell's sums at that moment. They change nothing, so they can run in
 * any order once the cells are filled. at() does no bounds check, so cells must hold levels.size()
 * × skills.size() entries before a writer runs.
 */
#include "app/balance/balance_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace swish {

namespace {

// The values pass through C varargs, so a std::string has to go in as c_str() and each argument's
// type must match its specifier. A result longer than 511 characters is cut off there, which is
// why long point lists are built from many short calls.
std::string Format(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Takes a fraction and leaves the sign to the caller: 0.873 gives "87.3".
std::string Percent(double rate) { return Format("%.1f", 100.0 * rate); }

// Quotes a field only when it holds a comma, a quote or a newline, and doubles inner quotes: the
// name a,"b" becomes "a,""b""". Without this a comma in a name would shift the columns after it.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Each source character is looked at once, so the & of an entity just written is not escaped
// again.
std::string XmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Line colours, one per skill (repeating after eight).
constexpr const char* kPalette[] = {"#e4572e", "#2e86ab", "#3bb273", "#7768ae",
                                    "#f3a712", "#c0392b", "#17becf", "#555555"};

}  // namespace

// Keeps sums rather than averages, so the order of matches does not matter and hit rates weigh
// each throw alike: 1 of 2 and 9 of 10 give 10 of 12, or 83.3 %, not the 70 % midway between the
// two. Any winner other than "player" counts as a match not won.
void BalanceTable::Cell::Add(const MatchReport& r) {
    ++matches;
    if (r.winner == "player") ++playerWins;
    seconds += r.seconds;
    playerBaskets += r.playerScore;
    botBaskets += r.botScore;
    playerThrows += r.playerThrows;
    playerHits += r.playerHits;
    botThrows += r.botThrows;
    botHits += r.botHits;
}

std::string BalanceTable::Text() const {
    std::ostringstream s;
    s << "balance: " << matchesPerCell << " matches per level and skill, base seed " << seed << "\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        const Level& level = levels[l];
        s << "\nlevel " << level.index << "  " << level.name << "  (" << level.controls << ", "
          << (level.hasBot ? "with the bot" : "no bot") << ")\n";
        s << "  skill   win %   time s   player baskets   bot baskets   player hit %   bot hit %\n";
        for (size_t k = 0; k < skills.size(); ++k) {
            const Cell& c = at(l, k);
            // The widths here line up with the header written above the loop, so change both
            // together. The temporary strings behind c_str() live until the end of the full
            // statement, long enough for Format to read them.
            s << Format("  %5.2f  %6s  %7.1f  %15.2f  %12s  %13s  %10s\n", double(skills[k]),
                        Percent(c.winRate()).c_str(), c.meanSeconds(), c.meanPlayerBaskets(),
                        level.hasBot ? Format("%.2f", c.meanBotBaskets()).c_str() : "-",
                        Percent(c.playerHitRate()).c_str(),
                        level.hasBot ? Percent(c.botHitRate()).c_str() : "-");
        }
    }
    return s.str();
}

// Compares with a small margin because a float skill may differ from the curve's in its last bits.
// The not-found result is one past the last column, so check it before passing it to at().
size_t BalanceTable::curveSkillColumn() const {
    for (size_t k = 0; k < skills.size(); ++k)
        if (std::fabs(skills[k] - curveSkill) < 1e-4f) return k;
    return skills.size();
}

std::string BalanceTable::Markdown() const {
    std::ostringstream s;
    const size_t good = curveSkillColumn();
    // The summary needs both a curve and a column played at its skill. With the not-found column,
    // at(l, good) would land on the next level's first cell, and past the end of cells for the
    // last level.
    if (!curve.empty() && good < skills.size()) {
        s << Format("| level | name | controls | curve | skill %.1f wins | on the curve | mean match |\n",
                    double(curveSkill));
        s << "|---:|---|---|---:|---:|:---:|---:|\n";
        for (size_t l = 0; l < levels.size(); ++l) {
            const Cell& c = at(l, good);
            // A negative target marks a level without one, which gets dashes instead of a verdict.
            // The 1e-9 below keeps a win rate lying exactly on the tolerance edge from failing
            // through floating-point rounding.
            const double target = curveAt(l);
            s << "| " << levels[l].index << " | " << levels[l].name << " | " << levels[l].controls
              << (levels[l].hasBot ? ", bot" : "") << " | "
              << (target < 0 ? std::string("–") : Percent(target) + " %") << " | " << Percent(c.winRate()) << " % | "
              << (target < 0 ? "–" : std::fabs(c.winRate() - target) <= curveTolerance + 1e-9 ? "yes" : "**no**")
              << " | " << Format("%.1f s", c.meanSeconds()) << " |\n";
        }
        s << "\n";
    }
    s << "| level | name | controls | skill | player wins | mean match | player baskets | bot baskets | "
         "player hit rate | bot hit rate |\n";
    s << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        const Level& level = levels[l];
        for (size_t k = 0; k < skills.size(); ++k) {
            const Cell& c = at(l, k);
            s << "| " << level.index << " | " << level.name << " | " << level.controls
              << (level.hasBot ? ", bot" : "") << " | " << Format("%.1f", double(skills[k])) << " | "
              << Percent(c.winRate()) << " % | " << Format("%.1f s", c.meanSeconds()) << " | "
              << Format("%.2f", c.meanPlayerBaskets()) << " | "
              << (level.hasBot ? Format("%.2f", c.meanBotBaskets()) : std::string("–")) << " | "
              << Percent(c.playerHitRate()) << " % | "
              << (level.hasBot ? Percent(c.botHitRate()) + " %" : std::string("–")) << " |\n";
        }
    }
    return s.str();
}

std::string BalanceTable::Csv() const {
    std::ostringstream s;
    s << "level,name,controls,bot,skill,matches,player_win_rate,mean_seconds,mean_player_baskets,"
         "mean_bot_baskets,player_hit_rate,bot_hit_rate,curve_win_rate\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        const Level& level = levels[l];
        for (size_t k = 0; k < skills.size(); ++k) {
            const Cell& c = at(l, k);
            // Rates are fractions here, not percentages. Bot columns stay empty for a level
            // without the bot, and the curve's rate appears only in the row of its own skill, but
            // the commas are always written so that each row keeps the header's 13 fields. Only
            // the name goes through CsvField.
            s << level.index << "," << CsvField(level.name) << "," << level.controls << ","
              << (level.hasBot ? "yes" : "no") << "," << Format("%.2f", double(skills[k])) << "," << c.matches << ","
              << Format("%.4f", c.winRate()) << "," << Format("%.3f", c.meanSeconds()) << ","
              << Format("%.3f", c.meanPlayerBaskets()) << ","
              << (level.hasBot ? Format("%.3f", c.meanBotBaskets()) : "") << ","
              << Format("%.4f", c.playerHitRate()) << "," << (level.hasBot ? Format("%.4f", c.botHitRate()) : "")
              << "," << (k == curveSkillColumn() && curveAt(l) >= 0 ? Format("%.4f", curveAt(l)) : "") << "\n";
        }
    }
    return s.str();
}

// SVG paints in document order, so the tolerance band and grid come first and the win rate lines
// and points end up on top of them.
std::string BalanceTable::Svg() const {
    // Plot area in pixels; the legend sits on the right.
    const size_t n = levels.size();
    // The plot widens once there are more than 31 levels: 40 levels give 800 pixels.
    const double left = 70, top = 70, width = std::max(620.0, 20.0 * double(n)), height = 300;
    const double legendX = left + width + 30;
    const double totalWidth = legendX + 170, totalHeight = top + height + 150;
    // A single level sits in the middle, which also avoids dividing by zero.
    auto x = [&](size_t l) { return n <= 1 ? left + width / 2 : left + width * double(l) / double(n - 1); };
    // SVG's y grows downwards, so the rate is flipped: 1.0 maps to 70, 0.5 to 220 and 0 to 370.
    auto y = [&](double rate) { return top + height * (1.0 - rate); };
    const bool anyBot = std::any_of(levels.begin(), levels.end(), [](const Level& l) { return l.hasBot; });

    std::ostringstream s;
    s << Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n",
                totalWidth, totalHeight, totalWidth, totalHeight);
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s << Format("<text x=\"%.0f\" y=\"28\" font-size=\"18\" font-weight=\"bold\">Player win rate per level</text>\n",
                left);
    s << Format("<text x=\"%.0f\" y=\"48\" fill=\"#555\">%d matches per level and skill, base seed %llu</text>\n",
                left, matchesPerCell, seed);
    // The curve a good player's win rate should follow, with its tolerance band.
    if (!curve.empty()) {
        // Half the distance between neighbouring levels, so that adjacent band pieces meet.
        const double half = n <= 1 ? width / 4 : width / double(n - 1) / 2;
        std::string line;
        for (size_t l = 0; l < n; ++l) {
            const double target = curveAt(l);
            if (target < 0) continue;
            // Clamped so the band stays inside the plot's height: a target of 0.95 with tolerance
            // 0.07 spans 0.88 to 1.0, drawn from y 70 to 106.
            const double high = std::min(1.0, target + curveTolerance), low = std::max(0.0, target - curveTolerance);
            s << Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#2e86ab\" "
                        "opacity=\"0.13\"/>\n",
                        x(l) - half, y(high), 2 * half, y(low) - y(high));
            line += Format("%s%.1f,%.1f", line.empty() ? "" : " ", x(l), y(target));
        }
        s << "<polyline fill=\"none\" stroke=\"#1b4f72\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\" points=\""
          << line << "\"/>\n";
    }
    for (int g = 0; g <= 100; g += 20) {
        const double gy = y(g / 100.0);
        // The label's extra 4 pixels lower its baseline so the digits sit level with the grid
        // line.
        s << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#dddddd\"/>\n", left, gy,
                    left + width, gy);
        s << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" fill=\"#555\">%d %%</text>\n", left - 8,
                    gy + 4, g);
    }
    for (size_t l = 0; l < n; ++l) {
        const double lx = x(l);
        s << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#eeeeee\"/>\n", lx, top, lx,
                    top + height);
        s << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-weight=\"bold\">%d</text>\n", lx,
                    top + height + 20, levels[l].index);
        // The name slants down to the right, clear of its neighbours.
        s << Format("<text x=\"%.1f\" y=\"%.1f\" font-size=\"11\" fill=\"#555\" "
                    "transform=\"rotate(50 %.1f %.1f)\">%s%s</text>\n",
                    lx - 4, top + height + 34, lx - 4, top + height + 34, XmlText(levels[l].name).c_str(),
                    levels[l].hasBot ? " (bot)" : "");
    }
    s << Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" fill=\"#555\">level</text>\n", left - 14,
                top + height + 20);
    s << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#333\"/>\n", left, top + height,
                left + width, top + height);
    s << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#333\"/>\n", left, top, left,
                top + height);

    for (size_t k = 0; k < skills.size(); ++k) {
        const char* colour = kPalette[k % (sizeof kPalette / sizeof kPalette[0])];
        // The line joins the races; a level without the bot (which cannot be
        // lost) is a hollow point beside it, unless no level has the bot.
        s << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2.5\" points=\"";
        // A flag rather than l == 0 decides the separator, since the first levels may be skipped.
        bool first = true;
        for (size_t l = 0; l < n; ++l) {
            if (anyBot && !levels[l].hasBot) continue;
            s << Format("%s%.1f,%.1f", first ? "" : " ", x(l), y(at(l, k).winRate()));
            first = false;
        }
        s << "\"/>\n";
        for (size_t l = 0; l < n; ++l) {
            const Cell& c = at(l, k);
            // Points are drawn for every level, including those the line skipped, and after the
            // line so that they cover it.
            const bool hollow = anyBot && !levels[l].hasBot;
            s << Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.5\">"
                        "<title>level %d, skill %.2f: %s %% won of %d</title></circle>\n",
                        x(l), y(c.winRate()), hollow ? "#ffffff" : colour, colour, levels[l].index,
                        double(skills[k]), Percent(c.winRate()).c_str(), c.matches);
        }
        // Legend rows are 24 pixels apart, one per skill, in the same order as the colours.
        const double ly = top + 10 + 24.0 * double(k);
        s << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"2.5\"/>\n",
                    legendX, ly, legendX + 24, ly, colour);
        s << Format("<text x=\"%.1f\" y=\"%.1f\">skill %.2f</text>\n", legendX + 32, ly + 4, double(skills[k]));
    }
    if (!curve.empty()) {
        // The curve takes the row after the last skill: with two skills at 80 and 104, it sits at
        // 128.
        const double ly = top + 10 + 24.0 * double(skills.size());
        s << Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"24\" height=\"12\" fill=\"#2e86ab\" opacity=\"0.13\"/>\n",
                    legendX, ly - 6);
        s << Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#1b4f72\" stroke-width=\"1.5\" "
                    "stroke-dasharray=\"6 4\"/>\n",
                    legendX, ly, legendX + 24, ly);
        s << Format("<text x=\"%.1f\" y=\"%.1f\">curve at %.1f, &#177;%.0f %%</text>\n", legendX + 32, ly + 4,
                    double(curveSkill), 100.0 * curveTolerance);
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace swish
