// The sixteen sound cues: cue n is slot n of SoundPlayer::Segments, loaded from the
// file below (relative to the working directory) in this order. Names are used exactly as
// written, case included.
#pragma once

constexpr int kCueCount = 16;

// The cues by name, for PlaySound and PlayMusic.
namespace CueSlot {
inline constexpr int TitleMusic = 0;
inline constexpr int LaserVolley = 1;
inline constexpr int PlayerShot = 2;
inline constexpr int Missile = 3;
inline constexpr int BombBlast = 4;
inline constexpr int HangarMusic = 5;
inline constexpr int GameMusic = 6;
inline constexpr int TitleCursor = 7;
inline constexpr int Decide = 8;
inline constexpr int HangarTurn = 9;
inline constexpr int EnemyDestroyed = 10;
inline constexpr int Burst = 11;
inline constexpr int LastBossDestroyed = 12;
inline constexpr int StageMusic = 13;
inline constexpr int TitleChoice = 14;
inline constexpr int CafeBell = 15;
}  // namespace CueSlot

constexpr const char* kCueFiles[kCueCount] = {
    "Sound/pop03.mid",             // 0  title music
    "Sound/BeamHit.wav",           // 1  homing-laser volley
    "Sound/hit01.wav",             // 2  player shot
    "Sound/Missile.wav",           // 3  missiles, bomb launch
    "Sound/explode_m.wav",         // 4  bomb blast
    "Sound/GLITT.MID",             // 5  ship-select music
    "Sound/dest.mid",              // 6  game music
    "Sound/title_btn_shift.wav",   // 7  title cursor move
    "Sound/title_btn_decide.wav",  // 8  ship hit, ship-select decision
    "Sound/select_rot.wav",        // 9  ship selection turns
    "Sound/bom03.wav",             // 10 destroyed enemy (kill table)
    "Sound/burst01.wav",           // 11 stage-0 enemy burst
    "Sound/smoke_swinder.wav",     // 12 destroyed enemy (kill table)
    "Sound/RED.MID",               // 13 stage music, started by the director
    "Sound/se-fuurin2.wav",        // 14 title choice made
    "Sound/re-cafebell1.wav",      // 15 looping wave played as music, started by the director
};
