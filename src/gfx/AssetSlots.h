// The slots the game draws from, by name: the texture and mesh slots the catalogue fills (its
// table says from which file) and the quads the game scene builds at its start. A town or base
// map cell holds a mesh slot too.
#pragma once

namespace TextureSlot {
inline constexpr int BlueBeam = 0;
inline constexpr int Explode = 1;
inline constexpr int HudPanel = 2;
inline constexpr int PauseTitle = 3;
inline constexpr int GaugeFrame = 4;
inline constexpr int GaugeFill = 5;
inline constexpr int GaugeBack = 6;
inline constexpr int GaugeLocked = 7;
inline constexpr int Digits = 8;
inline constexpr int BossBar = 9;
inline constexpr int BossBarBack = 10;
inline constexpr int BossBarFront = 11;
inline constexpr int FirstShipIcon = 12;
inline constexpr int SecondShipIcon = 13;
inline constexpr int ContinueChoice = 20;
inline constexpr int EndChoice = 21;
inline constexpr int GameOverTitle = 22;
inline constexpr int TitleLogo = 23;
inline constexpr int ClearTitle = 24;
inline constexpr int RankingWall = 25;
inline constexpr int RankingHighlight = 26;
inline constexpr int GaugeLabel = 27;
inline constexpr int DebugCard = 28;
inline constexpr int TitlePicture = 40;
inline constexpr int GameStartBanner = 41;
inline constexpr int FirstShipPlate = 42;
inline constexpr int SecondShipPlate = 43;
inline constexpr int LoadingPicture = 44;
inline constexpr int BlueFlash = 45;
inline constexpr int BlueFlash2 = 46;
inline constexpr int Cover = 47;
inline constexpr int StartItem = 48;
inline constexpr int EndItem = 49;
inline constexpr int OrangeBall = 50;
inline constexpr int Smoke = 51;
inline constexpr int CyanLight = 52;
inline constexpr int YellowShot = 53;
inline constexpr int WhiteStreak = 54;
inline constexpr int LaserTrail = 55;
inline constexpr int BlueRedBeam = 56;
inline constexpr int RedShield = 57;
inline constexpr int Explode2 = 58;  // 8 × 8 cells
inline constexpr int Explode3 = 59;  // 8 × 8 cells
inline constexpr int Explode4 = 60;
inline constexpr int Explode5 = 61;
inline constexpr int Explode6 = 62;
inline constexpr int OptionItem = 63;
inline constexpr int RankItem = 64;
inline constexpr int LifeIcon = 65;
inline constexpr int BombIcon = 66;
inline constexpr int ScoreLabel = 67;
inline constexpr int LifeLabel = 68;
inline constexpr int BombLabel = 69;
inline constexpr int SunlitSmoke = 70;
inline constexpr int PanelGlow = 71;
inline constexpr int LaserHead = 75;
inline constexpr int GreenBeam = 76;
inline constexpr int BlueRedFlame = 77;
// The enemy shots' pictures, each also the slot of the quad cut to its size.
inline constexpr int GreenBolt = 78;
inline constexpr int BlueGreenBolt = 79;
inline constexpr int Shell = 80;
inline constexpr int BlueRedBolt = 81;
inline constexpr int Crescent = 82;
inline constexpr int RedLance = 83;
inline constexpr int ToonRamp = 90;
}  // namespace TextureSlot

namespace MeshSlot {
inline constexpr int Downtown = 0;
inline constexpr int Houses = 1;
inline constexpr int Park = 2;
inline constexpr int Apartments = 3;
inline constexpr int Market = 4;
inline constexpr int BeachUp = 5;
inline constexpr int BeachDown = 6;
inline constexpr int HarbourUp = 7;
inline constexpr int HarbourDown = 8;
inline constexpr int Bridge = 9;
inline constexpr int BaseCorridor = 10;
inline constexpr int BaseStructure = 11;
inline constexpr int TurretHall = 12;
inline constexpr int FlankedRight = 13;
inline constexpr int FlankedLeft = 14;
inline constexpr int LaunchSite = 15;
inline constexpr int Sand = 16;
inline constexpr int Bunker = 17;
inline constexpr int Radar = 18;
inline constexpr int Outcrop = 19;
inline constexpr int DoorUp = 20;
inline constexpr int DoorDown = 21;
inline constexpr int DoorLeft = 22;
inline constexpr int DoorRight = 23;
inline constexpr int BaseShell = 24;
inline constexpr int FirstShip = 25;
inline constexpr int Missile = 26;
inline constexpr int SecondShip = 27;
inline constexpr int BombMissile = 28;
inline constexpr int Galaxy = 42;
inline constexpr int DistantBase = 43;
inline constexpr int WallPiece = 44;
inline constexpr int HitSphere = 45;  // a unit sphere
inline constexpr int RailSegment = 46;
inline constexpr int HangarDeck = 47;
// The enemies; the slot is also the kind a kill is scored by.
inline constexpr int BaseTurret = 50;
inline constexpr int LastBoss = 51;
inline constexpr int Boss2 = 52;
inline constexpr int BossPart = 53;
inline constexpr int Vianku = 54;
inline constexpr int MidBoss = 55;
inline constexpr int Ususu = 56;
inline constexpr int Toretto = 57;
inline constexpr int Morun = 58;
inline constexpr int Syarin = 59;
inline constexpr int City = 97;
inline constexpr int SkyDome = 98;
inline constexpr int Sea = 99;
// No slot: a unit with it is never drawn.
inline constexpr int NoModel = 666;
}  // namespace MeshSlot

namespace QuadSlot {
inline constexpr int LargeWhite = 2;  // half size 4
inline constexpr int White = 3;       // half size 1
inline constexpr int Haze = 4;        // white at alpha 150, half size 1
inline constexpr int SheetCell = 5;   // rebuilt for each cell of a sheet drawn
inline constexpr int LaserTrail = 6;
inline constexpr int Laser = 7;
}  // namespace QuadSlot
