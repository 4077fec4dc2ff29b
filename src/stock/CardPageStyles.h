#pragma once

struct CardPrintData;
struct PageText;

// The stock card printouts on a page printer: the stock entry form's styles 2 (dash
// leaders) and 6 (numbered cells, a line height of 200 twips for this printout only), and
// the card view's six styles (0 and 3 the wide table, 1 and 4 dot leaders, 2 as the form's
// style 2, 5 as the form's style 6; a style beyond them prints as 5). Columns are character
// positions of the page's fixed-pitch font.
class CardPageStyles {
public:
    static constexpr const char* DraftFont = "Draft 10cpi";
    static constexpr int DraftSize = 10;
    static constexpr int Style6LineTwips = 200;
    // Where no line height is set, lines are this far apart.
    static constexpr int DefaultLineTwips = 200;

    static PageText entry(int style, const CardPrintData& data);
    static PageText view(int style, const CardPrintData& data);
};
