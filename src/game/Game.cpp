/*
 * Defines the single game object that the header declares extern.
 */
#include "game/Game.h"

Game TheGame;
