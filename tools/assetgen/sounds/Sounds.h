// The writers of the sound cues, one per piece of music or family of effects, each writing its
// files into the Sound/ folder given.
#pragma once

#include <filesystem>

void WriteTitleMusic(const std::filesystem::path& folder);        // pop03.mid
void WriteHangarMusic(const std::filesystem::path& folder);       // GLITT.MID
void WriteStageMusic(const std::filesystem::path& folder);        // dest.mid
void WriteLastBattleMusic(const std::filesystem::path& folder);   // RED.MID
void WriteBellMusic(const std::filesystem::path& folder);         // re-cafebell1.wav
void WriteWeaponEffects(const std::filesystem::path& folder);     // shot, missile, laser, bomb
void WriteExplosionEffects(const std::filesystem::path& folder);  // enemy kills and bursts
void WriteInterfaceEffects(const std::filesystem::path& folder);  // menus, hangar, wind chime
