#pragma once

class Grid;

// Makes a grid's view at least wide enough for its visible columns, row numbers of up to
// rowDigits digits and the scroll bar, and high enough for visibleRows rows. Width left over
// (a wider window) goes to stretchColumn, by default the last visible column.
void FitGridView(Grid *grid, int visibleRows, int rowDigits = 5, int stretchColumn = 0);
