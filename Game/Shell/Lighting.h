#pragma once

class NGfxSurface;

// The software lighting pass over the back page: each lit grid cell (not 64)
// changes its 8 x 8 pixels through the component table, with the light
// interpolated between the cell and its right, lower and lower-right
// neighbours, over the playfield rows (the page's height less 8 cells).

// Notes a locked 16-bit surface (555 or 565) for the pass; any other leaves
// nothing to light.
void BeginLighting(NGfxSurface* surface);
void EndLighting();
// dialogCurrent: an in-game dialog stands over the playfield, and each cell
// is lit flat with its own value.
void ApplyLighting(bool dialogCurrent);
