/*
 * Prints the game's economy figures for balancing and can draw them as a hand-written SVG with two
 * panels. Each command first silences the info log with a QuietLog, then loads the tuning through
 * PrepareEconomy, and only then asks GameOptions for numbers. The table and the drawing call the
 * same GameOptions functions over the same level and skin ranges, so they show the same figures.
 * PrintCurves and CurvesSvg load nothing themselves and expect PrepareEconomy to have run.
 */
#include "EconomyCommands.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace shark {

namespace {
// Upgrades can be bought while the next level is below this.
constexpr int UpgradeLevels = 50;
constexpr int SkinRows = 10;

// The commands print results for scripts to read; the game's info lines would only clutter the terminal.
// Warnings and errors still reach stderr, so a broken resource folder is not silent. Lives for one
// command of this short-lived program, after which the log goes back to its stderr default.
class QuietLog : public ILogSink {
public:
    // The stderr output goes off before the sink is added, so a warning is not printed by both.
    QuietLog() {
        Log::SetStderr(false);
        Log::AddSink(this);
    }
    ~QuietLog() override {
        Log::RemoveSink(this);
        Log::SetStderr(true);
    }
    // The log is given this object's address and the destructor undoes global state, so a copy
    // would restore stderr too early.
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    void Write(LogLevel level, std::string_view line) override {
        if (level != LogLevel::Info) std::cerr << line << "\n";
    }
};

// One line of the upper panel: Fn maps an upgrade level to a whole number, and Dashed sets a value
// curve apart from its price curve.
struct Series {
    const char* Name;
    const char* Colour;
    int (*Fn)(int);
    bool Dashed;
};

// A price and its value share a colour. The order matches the columns of PrintCurves, which lists
// its functions separately, so a new curve has to be added in both places.
const Series kSeries[] = {
    {"power price", "#d62728", &GameOptions::UPowerPrice, false},
    {"power value", "#d62728", &GameOptions::UPowerValue, true},
    {"fish price", "#1f77b4", &GameOptions::UFishPrice, false},
    {"fish in world", "#1f77b4", &GameOptions::UFishInTank, true},
    {"bonus price", "#2ca02c", &GameOptions::UBonusPrice, false},
    {"bonus value", "#2ca02c", &GameOptions::UBonusValue, true},
};

// FishSkinOpenPrice takes the skins still locked, not those owned: with 3 of 10 owned it is called
// with 7 and 10.
int SkinPrice(int owned) {
    return GameOptions::FishSkinOpenPrice(SkinRows - owned, SkinRows);
}

// Fixed notation with one decimal keeps coordinates short and free of exponents: 12.345 becomes
// 12.3.
std::string Number(double v) {
    std::ostringstream os;
    os.setf(std::ios::fixed);
    os.precision(1);
    os << v;
    return os.str();
}

// Works in one pass, so the ampersand of an entity just written is not escaped again. Quotes are
// kept, which suits element text but not attribute values.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}
}  // namespace

// The root has to be set before Init, which reads the tuning from the resources.
void PrepareEconomy() {
    Resources::SetRoot(Resources::DefaultRoot());
    GameConfig::Init();
}

// Two kinds of row share the output: level rows start with a number and have seven columns, skin
// rows start with "common_skin_price" and have three. Scripts can tell them apart by the first
// column.
void PrintCurves(std::ostream& out) {
    out << "level\tpower_price\tpower_value\tfish_price\tfish_in_world\tbonus_price\tbonus_value\n";
    for (int level = 0; level < UpgradeLevels; ++level) {
        out << level << '\t' << GameOptions::UPowerPrice(level) << '\t' << GameOptions::UPowerValue(level)
            << '\t' << GameOptions::UFishPrice(level) << '\t' << GameOptions::UFishInTank(level) << '\t'
            << GameOptions::UBonusPrice(level) << '\t' << GameOptions::UBonusValue(level) << '\n';
    }
    for (int owned = 0; owned < SkinRows; ++owned)
        out << "common_skin_price\t" << owned << '\t' << SkinPrice(owned) << '\n';
}

// Fixes the layout in pixels, finds the scale of each panel from its largest figure, then writes
// the elements from back to front: grid, frame, curves and legend, then the skin bars. SVG's y
// axis points down, so y1 and y2 subtract from 1 to put larger values higher.
std::string CurvesSvg() {
    constexpr double Width = 960, Left = 90, PlotW = 620;
    constexpr double Top1 = 70, PlotH1 = 420;
    constexpr double Top2 = 600, PlotH2 = 260;
    constexpr double Height = Top2 + PlotH2 + 70;

    // Log scale: prices span four decades while values barely move, and both must stay readable.
    int maxValue = 1;
    // Starting from 1 keeps the logarithm below at zero or more, even if each curve is zero.
    for (const Series& s : kSeries) {
        for (int l = 0; l < UpgradeLevels; ++l) maxValue = std::max(maxValue, s.Fn(l));
    }
    // Rounded up to whole decades, so the top grid line is a power of ten: a maximum of 25000
    // gives 5 decades and a top of 100000. At least one decade avoids dividing by zero in y1.
    const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(static_cast<double>(maxValue)))));
    // Dividing by 49 puts the last level on the right edge: level 0 is at 90 and level 49 at 710.
    auto x1 = [&](double level) { return Left + PlotW * level / (UpgradeLevels - 1); };
    // A value of 1 lies on the bottom edge, 490. With 4 decades, 100 is half-way up: 70 + 420 * (1
    // - 2/4) = 280.
    auto y1 = [&](double v) { return Top1 + PlotH1 * (1.0 - std::log10(v) / decades); };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" viewBox=\"0 0 " << Width << ' ' << Height
        << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << Left
        << "\" y=\"35\" font-size=\"18\" font-weight=\"bold\">Upgrade curves (built-in tuning)</text>\n";

    // Grid and axis labels of the curve panel.
    for (int d = 0; d <= decades; ++d) {
        const double y = y1(std::pow(10.0, d));
        svg << "<line x1=\"" << Left << "\" y1=\"" << Number(y) << "\" x2=\"" << Left + PlotW << "\" y2=\""
            << Number(y) << "\" stroke=\"#ddd\"/>\n";
        // The 4 pixels lower the baseline, so the figure looks centred on its grid line. Rounding
        // guards against a power that comes out just under the whole number.
        svg << "<text x=\"" << Left - 8 << "\" y=\"" << Number(y + 4) << "\" text-anchor=\"end\">"
            << static_cast<long long>(std::llround(std::pow(10.0, d))) << "</text>\n";
    }
    for (int l = 0; l < UpgradeLevels; l += 5) {
        const double x = x1(l);
        svg << "<line x1=\"" << Number(x) << "\" y1=\"" << Top1 << "\" x2=\"" << Number(x) << "\" y2=\""
            << Top1 + PlotH1 << "\" stroke=\"#eee\"/>\n";
        svg << "<text x=\"" << Number(x) << "\" y=\"" << Top1 + PlotH1 + 18 << "\" text-anchor=\"middle\">"
            << l << "</text>\n";
    }
    svg << "<rect x=\"" << Left << "\" y=\"" << Top1 << "\" width=\"" << PlotW << "\" height=\"" << PlotH1
        << "\" fill=\"none\" stroke=\"black\"/>\n";
    svg << "<text x=\"" << Left + PlotW / 2 << "\" y=\"" << Top1 + PlotH1 + 40
        << "\" text-anchor=\"middle\">upgrade level</text>\n";
    svg << "<text transform=\"translate(25," << Top1 + PlotH1 / 2
        << ") rotate(-90)\" text-anchor=\"middle\">coins, energy, fish, bonus % (log scale)</text>\n";

    // A level-0 price is 0, which a log axis cannot show: such points are left out.
    for (const Series& s : kSeries) {
        svg << "<polyline fill=\"none\" stroke=\"" << s.Colour << "\" stroke-width=\"2\""
            << (s.Dashed ? " stroke-dasharray=\"6 4\"" : "") << " points=\"";
        // The polyline joins the points that remain, so a curve starts at its first positive
        // value.
        for (int l = 0; l < UpgradeLevels; ++l) {
            const int v = s.Fn(l);
            if (v > 0) svg << Number(x1(l)) << ',' << Number(y1(v)) << ' ';
        }
        svg << "\"/>\n";
    }

    // Legend beside the plot.
    const double legendX = Left + PlotW + 25;
    // Counts the legend lines drawn; the note after the loop uses it to sit below the last one,
    // whatever the number of series.
    int row = 0;
    for (const Series& s : kSeries) {
        const double y = Top1 + 20 + 24 * row++;
        svg << "<line x1=\"" << legendX << "\" y1=\"" << y << "\" x2=\"" << legendX + 30 << "\" y2=\"" << y
            << "\" stroke=\"" << s.Colour << "\" stroke-width=\"2\""
            << (s.Dashed ? " stroke-dasharray=\"6 4\"" : "") << "/>\n";
        svg << "<text x=\"" << legendX + 38 << "\" y=\"" << y + 4 << "\">" << Escape(s.Name) << "</text>\n";
    }
    svg << "<text x=\"" << legendX << "\" y=\"" << Top1 + 20 + 24 * row + 10
        << "\" fill=\"#555\">solid: price, dashed: value</text>\n";

    // Skin prices on a linear axis: a handful of bars.
    int maxSkin = 1;
    for (int k = 0; k < SkinRows; ++k) maxSkin = std::max(maxSkin, SkinPrice(k));
    // The grid step is the power of ten at or below the highest price, and the axis ends at the
    // next multiple of it: a maximum of 2500 gives a step of 1000 and a top of 3000.
    const double step = std::pow(10.0, std::floor(std::log10(static_cast<double>(maxSkin))));
    const double top = std::ceil(maxSkin / step) * step;
    auto y2 = [&](double v) { return Top2 + PlotH2 * (1.0 - v / top); };
    svg << "<text x=\"" << Left << "\" y=\"" << Top2 - 20
        << "\" font-size=\"16\" font-weight=\"bold\">Common skin price by skins owned</text>\n";
    // The extra 0.5 keeps the top line if the sum of steps drifts slightly above `top`.
    for (double v = 0; v <= top + 0.5; v += step) {
        svg << "<line x1=\"" << Left << "\" y1=\"" << Number(y2(v)) << "\" x2=\"" << Left + PlotW
            << "\" y2=\"" << Number(y2(v)) << "\" stroke=\"#ddd\"/>\n";
        svg << "<text x=\"" << Left - 8 << "\" y=\"" << Number(y2(v) + 4) << "\" text-anchor=\"end\">"
            << static_cast<long long>(v) << "</text>\n";
    }
    // Each bar gets 62 pixels, of which it fills the middle 70 percent, leaving 15 percent free on
    // either side.
    const double slot = PlotW / SkinRows;
    for (int k = 0; k < SkinRows; ++k) {
        const int price = SkinPrice(k);
        const double x = Left + slot * k + slot * 0.15;
        // A rect is placed by its upper edge, so the height is the distance from there down to the
        // axis; a price of 0 gives a flat bar.
        svg << "<rect x=\"" << Number(x) << "\" y=\"" << Number(y2(price)) << "\" width=\""
            << Number(slot * 0.7) << "\" height=\"" << Number(Top2 + PlotH2 - y2(price))
            << "\" fill=\"#9467bd\"/>\n";
        svg << "<text x=\"" << Number(x + slot * 0.35) << "\" y=\"" << Number(y2(price) - 5)
            << "\" text-anchor=\"middle\" font-size=\"11\">" << price << "</text>\n";
        svg << "<text x=\"" << Number(x + slot * 0.35) << "\" y=\"" << Top2 + PlotH2 + 18
            << "\" text-anchor=\"middle\">" << k << "</text>\n";
    }
    svg << "<rect x=\"" << Left << "\" y=\"" << Top2 << "\" width=\"" << PlotW << "\" height=\"" << PlotH2
        << "\" fill=\"none\" stroke=\"black\"/>\n";
    svg << "<text x=\"" << Left + PlotW / 2 << "\" y=\"" << Top2 + PlotH2 + 40
        << "\" text-anchor=\"middle\">Common skins owned</text>\n";
    svg << "<text transform=\"translate(25," << Top2 + PlotH2 / 2
        << ") rotate(-90)\" text-anchor=\"middle\">coins</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

// Registers three commands whose arguments live in shared pointers held by the callbacks, since
// parsing happens after this function returns.
void AddEconomyCommands(CLI::App& tools) {
    auto svgFile = std::make_shared<std::string>();
    CLI::App* curves = tools.add_subcommand(
        "curves",
        "Upgrade prices and values per level and Common skin prices, with the built-in tuning values");
    curves->add_option("--svg", *svgFile, "Also draw the curves into this SVG file");
    curves->callback([svgFile] {
        // Must come before PrepareEconomy, whose loading may already log.
        QuietLog quiet;
        PrepareEconomy();
        PrintCurves(std::cout);
        // The table is on stdout by now; --svg adds a file and does not replace it.
        if (svgFile->empty()) return;
        std::ofstream file(*svgFile, std::ios::binary | std::ios::trunc);
        file << CurvesSvg();
        // Closing flushes the buffer, so a full disk may only show here. A failed open also leaves
        // the stream in a failed state, so the one test below covers both.
        file.close();
        if (!file) throw CLI::RuntimeError("cannot write " + *svgFile, 1);
    });

    auto coins = std::make_shared<std::vector<int>>();
    CLI::App* coinsCmd = tools.add_subcommand("coins", "The short coin text of each amount, one per line");
    coinsCmd->add_option("N", *coins, "Coin amounts")->required();
    coinsCmd->callback([coins] {
        QuietLog quiet;
        PrepareEconomy();
        for (int n : *coins) std::cout << GameOptions::CoinsShortText(n) << "\n";
    });

    auto levels = std::make_shared<std::vector<int>>();
    CLI::App* target =
        tools.add_subcommand("level-target", "The fish target of each generated level, one per line");
    target->add_option("L", *levels, "Level indexes (0 is the first level)")->required();
    target->callback([levels] {
        QuietLog quiet;
        PrepareEconomy();
        for (int l : *levels) std::cout << GameOptions::GetLevelNeedValue(l) << "\n";
    });
}

}  // namespace shark
