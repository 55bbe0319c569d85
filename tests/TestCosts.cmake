# The tests that take longest, with about the seconds each takes in ./test on a two-core machine.
# CTest starts the costliest first, so that the many short tests fill the other core around them
# rather than one long test running on alone at the end. CTest keeps the times of the last run in
# build/Testing/Temporary/CTestCostData.txt and orders by those once it has them; this table
# orders a run in a fresh build. A name no test has is passed over.
set(ORVANTE_TEST_COSTS
  "WholeGame.DrawnIsTheSameGameInEveryFrameAndHoldsNoMoreMemoryInTheSecond" 120
  "DesktopSession.LeavingTheWindowInPlayFullScreenAndResizing" 45
  "HeadlessRun.TheBaseRunNeverBlanksThePlayAreaNorHidesTheShip" 40
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/thelastboss  # GetParam() = the last boss" 25
  "AttractMode.TheTitleMenuPlaysADemoAfter30SecondsWithoutAKeyAndAKeyEndsIt" 25
  "NoDrawingRun.GivesTheDumpsOfADrawnRunFrameForFrame" 25
  "FrontEndScreens.TheHangarShowsEachShipAndTheLaunch" 20
  "FrontEndRun.AGameOverPastTheEightDigitsCountsUpEndsAndIsRanked" 19
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/thebasesbursts  # GetParam() = the base's bursts" 18
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/interludethenthetownrunanditsHUDfadingin  # GetParam() = interlude, then the town run and its HUD fading in" 18
  "Modes/VsyncOnTheDesktop.PlaysTheSameGameFrameForFrame/off  # GetParam() = off" 17
  "Modes/VsyncOnTheDesktop.PlaysTheSameGameFrameForFrame/on  # GetParam() = on" 17
  "Modes/VsyncOnTheDesktop.PlaysTheSameGameFrameForFrame/adaptive  # GetParam() = adaptive" 16
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/lasershomingontothesquads  # GetParam() = lasers homing onto the squads" 16
  "FrontEndScreens.TheIntroShowsTheLogoThenTheCoverThenTheMenu" 16
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/themidboss  # GetParam() = the mid boss" 16
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/thebaserunsfirstwavefiringshotat  # GetParam() = the base run's first wave firing, shot at" 15
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/everyweaponfiring  # GetParam() = every weapon firing" 15
  "FrontEndRun.APlayersPathFromTheTitleToTheRankingFileAndBack" 13
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/thetitlesintro  # GetParam() = the title's intro" 13
  "SanitizedRun.WeaponsAndEffectsThroughTheEndOfTheBaseRun" 12
  "AssetPack.TwoRunsWriteTheSameBytes" 12
  "FrontEndRun.EveryPlaceStandsClearOfItsPointsAndUnearnedPlacesShowADash" 12
  "Moments/PictureEquality.ShortcutsLeaveThePictureAsTheStraightforwardWayDrawsIt/afanoffortyhomingshots  # GetParam() = a fan of forty homing shots" 12
  "HeadlessRun.DrawFromShowsItsFramesAsAWholeDrawnRunDoes" 11
  "FrontEndScreens.TheStartSwirlGrowsFromItsFirstFrameAndEndsOnTheCover" 10)
list(LENGTH ORVANTE_TEST_COSTS count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 2)
  math(EXPR costAt "${at} + 1")
  list(GET ORVANTE_TEST_COSTS ${at} name)
  list(GET ORVANTE_TEST_COSTS ${costAt} cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
