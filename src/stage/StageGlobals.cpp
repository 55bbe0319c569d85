/*
 * The one StageGlobals object; as a global, its timer starts at 0.
 */
#include "stage/StageGlobals.h"

StageGlobals TheStageGlobals;
