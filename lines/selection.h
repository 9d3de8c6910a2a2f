// Inside the colour-lines game: the selection as the click handling and the drawing see it.
#pragma once

// A selected ball can vanish while selected in the combined game (a line made by arriving
// balls, or a ball taken off for a cleared row); its empty cell is then no longer selected.
void DropVanishedSelection();
