// The front end's globals outside the game record: the title intro's two covers and whether the
// title music is on, and the hangar's turning base and its first-frame flag.
#pragma once

struct SceneGlobals {
  int IntroCoverAlpha = 255;  // the cover drawn over everything during the intro
  int IntroLogoAlpha = 255;   // the loading picture with the logo, gone once the intro is over
  int TitleMusicOn = 0;       // 1 while the title music has been started and not stopped
  float HangarSpin = 0;       // degrees the distant base has turned
  int SelectStarted = 0;      // 1 once the hangar's first frame has been drawn
};

extern SceneGlobals TheSceneGlobals;

// Hands every member to visit(name, member) under its own name, for the state dump.
template <typename Visit>
void VisitSceneGlobals(SceneGlobals& g, Visit&& visit) {
  visit("IntroCoverAlpha", g.IntroCoverAlpha);
  visit("IntroLogoAlpha", g.IntroLogoAlpha);
  visit("TitleMusicOn", g.TitleMusicOn);
  visit("HangarSpin", g.HangarSpin);
  visit("SelectStarted", g.SelectStarted);
}
