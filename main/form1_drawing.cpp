#include "main/form1.h"

// Where the page layout draws the current page into the preview. Until it comes, a page shows
// its picture on the black background and nothing more.

// READPLAY's last step: automatic layout reads the page-start file of the stem and draws the
// page from its entry for curpage; manual layout finds the page the scroll bar shows from the
// start of the text and draws it. Both then apply the colour bands (RGYCOLOR).
void Form1::DRAWCURRENTPAGE()
{
    Picture1.refresh();
}

// The page loader's last step: automatic layout draws the page from the page-start table;
// manual layout steps one page from where the drawing stands when prevpage and curpage
// differ, and draws nothing when they are equal.
void Form1::DRAWMOVEDPAGE()
{
    Picture1.refresh();
}

// Recolours the drawn page with the current page's red/yellow/green bands.
void Form1::RGYCOLOR()
{
    Picture1.refresh();
}
