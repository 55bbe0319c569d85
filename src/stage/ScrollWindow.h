// The window of 3 columns by 7 rows through which a map is drawn, and how the scroll offsets move
// it. Cells are 200 units apart; an offset that passes ±200 moves the window one cell and starts
// again at 0 (not at what was left over), but only while the moved window still lies inside the
// map. The drawing passes run these checks first, before drawing through the window.
#pragma once

struct GameWorld;

// World units between map cells, and the scale every map tile is drawn at.
inline constexpr float kCellSize = 200.0f;
inline constexpr float kTileScale = 10.0f;

// The base run: with its 3 columns the window never moves sideways, so ScrollX shifts the whole
// base; ScrollY is not drawn with and only folds to 0. At the map's last row ScrollZ keeps
// growing past 200, which is what ends the base run.
void CheckBaseScrollWindow(GameWorld& world);

// The town run. With the camera near, the window follows ScrollX and ScrollY over the town map;
// with the camera far the city plane is drawn instead and every offset only folds to 0.
void CheckTownScrollWindow(GameWorld& world);

// The town's camera has climbed high enough that the far city plane replaces the town map.
bool IsTownCameraFar(const GameWorld& world);
