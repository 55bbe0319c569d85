/*
 * Defines the one SharedState instance that the header declares extern.
 */
#include "game/SharedState.h"

SharedState TheSharedState;
