/*
 * Builds the large and small window layouts as constant data: rectangles for the boxes and lists,
 * connector lines, panel places in twips, and the order of the menu names. Each layout is built
 * once, on the first call of its accessor, and returned by reference after that. The 30 ancestor
 * boxes share one width and height and differ only in the left and top of each column. Fields that
 * only the large layout fills stay empty optionals in the small one, because both builders start
 * from a value-initialised layout.
 */
#include "chart/WindowLayout.h"

namespace chart {

namespace {

// Every ancestor box is 2400 by 285 twips; txtPed and the third Text1 box use their own widths.
constexpr int kBoxWidth = 2400;
constexpr int kBoxHeight = 285;
// Lists are 30 twips taller than the boxes they stand over (315 against 285).
constexpr int kListHeight = 315;

// Places the 30 ancestor boxes, one column per generation, from the lefts and tops of the columns.
std::array<TwipsRect, 30> boxes(const std::array<int, 30>& lefts, const std::array<int, 30>& tops) {
    std::array<TwipsRect, 30> out{};
    // Index i pairs the i-th left with the i-th top, so both arrays must list the boxes in the
    // same order: 2 parents, 4 grandparents, 8, then 16.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {lefts[i], tops[i], kBoxWidth, kBoxHeight};
    return out;
}

// Lines keep the order from, to, so vertical(3405, 3840, 2640) runs upward from 3840 to 2640.
TwipsLine vertical(int x, int from, int to) {
    return {x, from, x, to};
}

// The two menu lists hold the same five names, but Print and Bloodlinery swap places between the
// large and the small layout.
const QStringList kLargeMenus = {QStringLiteral("mnuFile"), QStringLiteral("mnuBloodlinery"),
                                 QStringLiteral("mnuPrint"), QStringLiteral("mnuCustomize"),
                                 QStringLiteral("mnuHelp")};
const QStringList kSmallMenus = {QStringLiteral("mnuFile"), QStringLiteral("mnuPrint"),
                                 QStringLiteral("mnuBloodlinery"), QStringLiteral("mnuCustomize"),
                                 QStringLiteral("mnuHelp")};

WindowLayout makeLarge() {
    WindowLayout l{};
    l.large = true;
    l.panelName = QStringLiteral("Picture3");
    l.holderName = QStringLiteral("Picture4");
    // Only the large layout sets the chart container and the title; makeSmall leaves both empty.
    l.chartContainer = TwipsRect{0, 360, 11895, 7935};
    l.lblPedTitle = TwipsRect{-360, 120, 11535, 615};

    l.txtPed = {1005, 3840, 2415, kBoxHeight};
    l.Text1 = {TwipsRect{3405, 2475, 2400, kBoxHeight}, TwipsRect{3405, 5580, 2400, kBoxHeight},
               TwipsRect{1005, 4125, 2415, kBoxHeight}};
    // clang-format off
    l.txt = boxes(
        {3405, 3405,
         5205, 5205, 5205, 5205,
         6765, 6765, 6765, 6765, 6765, 6765, 6765, 6765,
         9390, 9390, 9390, 9390, 9390, 9390, 9390, 9390, 9405, 9405, 9390, 9390, 9390, 9390, 9390, 9390},
        {2160, 5280,
         1560, 3120, 4680, 6240,
         1200, 1920, 2760, 3480, 4320, 5040, 5880, 6600,
         1050, 1350, 1770, 2070, 2610, 2910, 3330, 3630, 4170, 4470, 4890, 5190, 5730, 6030, 6450, 6750});
    // clang-format on
    l.lblhypo = {1005, 3840, kBoxWidth, kBoxHeight};
    // The main list is 2760 twips wide, 360 wider than a box, and starts at the same point as
    // txtPed (1005, 3840).
    l.DBCombo1 = {1005, 3840, 2760, kListHeight};
    l.dbcboSire = {3405, 2160, kBoxWidth, kListHeight};
    l.dbcboInsertSire = {3405, 2160, kBoxWidth, kListHeight};
    l.dbcboDam = {3405, 5280, kBoxWidth, kListHeight};
    l.dbcboInsertDam = {3405, 5280, kBoxWidth, kListHeight};
    l.Image1 = {165, 1080, 3135, 2090};
    l.panel = {165, 4800, 3135, 2050};
    l.valueWidth = 2190;
    l.toolTipThreshold = 18;
    l.toolTipCut = 130;
    l.lblAwards = {165, 4800, 3135, 2055};
    // A left of -10080 puts the button far left of the container's edge, outside the visible area.
    l.cmdSetFocus = {-10080, 2760, 1215, 495};

    l.Line1 = vertical(3405, 3840, 2640);
    l.Line8 = vertical(3405, 3840, 5520);
    l.Line3 = vertical(5205, 2280, 1680);
    l.Line6 = vertical(5205, 2760, 3120);
    l.Line5 = vertical(5205, 4920, 5400);
    l.Line7 = vertical(5205, 5865, 6242);
    l.Line4 = {vertical(6765, 1440, 1920), vertical(6765, 3000, 3480), vertical(6765, 4560, 5040),
               vertical(6765, 6120, 6600)};
    // Line2 is horizontal at y 840 and runs from 11775 back to 120.
    l.Line2 = TwipsLine{11775, 840, 120, 840};
    // Each Line9 is a horizontal stroke 240 twips long, from x 9165 to 9405, at one of the eight
    // listed heights; for example, the first lies at y 1335.
    const int line9Heights[8] = {1335, 2055, 2895, 3615, 4455, 5175, 6015, 6735};
    for (size_t k = 0; k < 8; ++k)
        l.Line9[k] = TwipsLine{9165, line9Heights[k], 9405, line9Heights[k]};

    l.pictureArea = kLargePictureArea;
    l.menuBar = kLargeMenus;
    l.printItems = {QStringLiteral("mnuPrintProgenyAwards"), QStringLiteral("mnuPrintPedigree"),
                    QStringLiteral("mnuPrintList")};
    l.bloodlineryItems = {QStringLiteral("mnuPedigree"), QStringLiteral("mnuAdd"), QStringLiteral("mnuHypo")};
    return l;
}

// Line2 and all eight Line9 entries stay empty here, as do the chart container and the title.
WindowLayout makeSmall() {
    WindowLayout l{};
    l.large = false;
    l.panelName = QStringLiteral("Picture1");
    l.holderName = QStringLiteral("Picture2");

    l.txtPed = {1320, 3120, 2415, kBoxHeight};
    l.Text1 = {TwipsRect{2760, 1980, 1800, kBoxHeight}, TwipsRect{2760, 4860, 1800, kBoxHeight},
               TwipsRect{1320, 3390, 1800, kBoxHeight}};
    // clang-format off
    l.txt = boxes(
        {2760, 2760,
         3720, 3720, 3840, 3840,
         4680, 4680, 4680, 4680, 4680, 4680, 4680, 4680,
         7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065, 7065},
        {1710, 4590,
         960, 2400, 3840, 5280,
         600, 1320, 2040, 2760, 3480, 4200, 4920, 5640,
         480, 750, 1170, 1470, 1890, 2190, 2610, 2910, 3330, 3630, 4050, 4350, 4770, 5070, 5490, 5790});
    // clang-format on
    l.lblhypo = {1320, 3120, kBoxWidth, kBoxHeight};
    l.DBCombo1 = {1320, 3075, 2760, kListHeight};
    l.dbcboSire = {2760, 1680, kBoxWidth, kListHeight};
    l.dbcboInsertSire = {2760, 1665, kBoxWidth, kListHeight};
    l.dbcboDam = {2760, 4560, kBoxWidth, kListHeight};
    l.dbcboInsertDam = {2760, 4560, kBoxWidth, kListHeight};
    l.Image1 = {120, 600, 2535, 2295};
    l.panel = {120, 3960, 2535, 2050};
    l.valueWidth = 1500;
    l.toolTipThreshold = 15;
    l.toolTipCut = 130;
    l.lblAwards = {120, 3960, 2535, 2055};
    l.cmdSetFocus = {-10000, 3120, 1215, 495};

    l.Line1 = vertical(2760, 3360, 2160);
    l.Line8 = vertical(2760, 3600, 4920);
    l.Line3 = vertical(3720, 1680, 1080);
    l.Line6 = vertical(3720, 1800, 2520);
    l.Line5 = vertical(3840, 4080, 4920);
    l.Line7 = vertical(3840, 5025, 5402);
    l.Line4 = {vertical(4680, 840, 1320), vertical(4680, 2280, 2760), vertical(4680, 3720, 4200),
               vertical(4680, 5160, 5640)};

    l.pictureArea = kSmallPictureArea;
    l.menuBar = kSmallMenus;
    l.printItems = {QStringLiteral("mnuPrintPedigree"), QStringLiteral("mnuPrintProgenyAwards"),
                    QStringLiteral("mnuPrintList")};
    l.bloodlineryItems = {QStringLiteral("mnuPedigree"), QStringLiteral("mnuHypo"), QStringLiteral("mnuAdd")};
    return l;
}

} // namespace

const WindowLayout& largeLayout() {
    // A function-local static is built on the first call and lives until exit, so every caller
    // shares one object.
    static const WindowLayout layout = makeLarge();
    return layout;
}

const WindowLayout& smallLayout() {
    static const WindowLayout layout = makeSmall();
    return layout;
}

} // namespace chart
