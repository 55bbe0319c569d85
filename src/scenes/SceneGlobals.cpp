/*
 * Defines the single SceneGlobals instance that the header declares.
 */
#include "scenes/SceneGlobals.h"

SceneGlobals TheSceneGlobals;
