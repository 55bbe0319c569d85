#include "StateAccess.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "enemy/EnemyGlobals.h"
#include "gfx/ToonFrame.h"
#include "player/PlayerGlobals.h"
#include "scenes/SceneGlobals.h"
#include "sound/SoundPlayer.h"
#include "stage/StageGlobals.h"
#include "stage/TownRun.h"

namespace {

template <typename Visit>
void VisitState(const GameStateView& view, Visit&& visit) {
  VisitSharedState(view.shared, visit);
  VisitGame(view.game, visit);
  VisitStageGlobals(TheStageGlobals, visit);
  VisitTownRunGlobals(TheTownRunGlobals, visit);
  VisitSceneGlobals(TheSceneGlobals, visit);
  VisitPlayerGlobals(ThePlayerGlobals, visit);
  VisitEnemyGlobals(TheEnemyGlobals, visit);
  visit("ToonSweep", ToonSweep);
  visit("DeviceLost", view.graphics.DeviceLost);
  // How often each sound cue has been started: read only, a copy of the player's record.
  int soundStarts[kSegmentSlots];
  std::copy(view.sound.StartCounts().begin(), view.sound.StartCounts().end(), soundStarts);
  visit("SoundStarts", soundStarts);
}

// Every record type the state holds, by the visit that names its fields.
template <typename V> void VisitFields(PlayerShip& r, V& v) { VisitPlayerShip(r, v); }
template <typename V> void VisitFields(ShotNode& r, V& v) { VisitShotNode(r, v); }
template <typename V> void VisitFields(MissileNode& r, V& v) { VisitMissileNode(r, v); }
template <typename V> void VisitFields(LaserNode& r, V& v) { VisitLaserNode(r, v); }
template <typename V> void VisitFields(LaserTrailNode& r, V& v) { VisitLaserTrailNode(r, v); }
template <typename V> void VisitFields(BombNode& r, V& v) { VisitBombNode(r, v); }
template <typename V> void VisitFields(EffectNode& r, V& v) { VisitEffectNode(r, v); }
template <typename V> void VisitFields(EmitterNode& r, V& v) { VisitEmitterNode(r, v); }
template <typename V> void VisitFields(SmokePuff& r, V& v) { VisitSmokePuff(r, v); }
template <typename V> void VisitFields(EnemyUnit& r, V& v) { VisitEnemyUnit(r, v); }
template <typename V> void VisitFields(EnemyShot& r, V& v) { VisitEnemyShot(r, v); }
template <typename V> void VisitFields(CloudPuff& r, V& v) { VisitCloudPuff(r, v); }
template <typename V> void VisitFields(RankEntry& r, V& v) { VisitRankEntry(r, v); }
template <typename V> void VisitFields(ShipSelect& r, V& v) { VisitShipSelect(r, v); }
template <typename V> void VisitFields(RankingScreen& r, V& v) { VisitRankingScreen(r, v); }
template <typename V>
void VisitFields(SoundLevels& r, V& v) {
  VisitSoundLevels(r, v);
}
template <typename V>
void VisitFields(KeyBindings& r, V& v) {
  VisitKeyBindings(r, v);
}
template <typename V> void VisitFields(Hud&, V&) {}

struct AnyField {
  template <typename T>
  void operator()(const char*, T&) {}
};

template <typename T>
concept Record = requires(T& record, AnyField& visit) { VisitFields(record, visit); };

// ---- The JSON writer ----

void WriteValue(std::ostream& out, int value);
template <typename E>
  requires std::is_enum_v<E>
void WriteValue(std::ostream& out, E value);
void WriteValue(std::ostream& out, std::uint8_t value);
void WriteValue(std::ostream& out, float value);
void WriteValue(std::ostream& out, const D3DXVECTOR3& v);
void WriteValue(std::ostream& out, const D3DXMATRIX& m);
template <std::size_t N>
void WriteValue(std::ostream& out, char (&text)[N]);
template <typename T, std::size_t N>
void WriteValue(std::ostream& out, T (&values)[N]);
template <Record T>
void WriteValue(std::ostream& out, T& record);
template <typename Node>
void WriteValue(std::ostream& out, EntityList<Node>& list);
template <typename Node>
void WriteValue(std::ostream& out, Node*& other);

void WriteValue(std::ostream& out, int value) { out << value; }

// A named state number is written as its number.
template <typename E>
  requires std::is_enum_v<E>
void WriteValue(std::ostream& out, E value) {
  WriteValue(out, static_cast<std::underlying_type_t<E>>(value));
}

void WriteValue(std::ostream& out, std::uint8_t value) { out << +value; }

// Nine significant digits give every float back exactly, on every machine.
void WriteValue(std::ostream& out, float value) {
  if (!std::isfinite(value)) {
    out << "null";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  out << text;
}

void WriteValue(std::ostream& out, const D3DXVECTOR3& v) {
  out << '[';
  WriteValue(out, v.x);
  out << ',';
  WriteValue(out, v.y);
  out << ',';
  WriteValue(out, v.z);
  out << ']';
}

void WriteValue(std::ostream& out, const D3DXMATRIX& m) {
  out << '[';
  for (int i = 0; i < 16; ++i) {
    if (i) out << ',';
    WriteValue(out, m.m[i / 4][i % 4]);
  }
  out << ']';
}

// A fixed-size name: up to its terminator, or the whole buffer if it has none.
template <std::size_t N>
void WriteValue(std::ostream& out, char (&text)[N]) {
  out << '"';
  for (std::size_t i = 0; i < N && text[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out << '\\' << text[i];
    } else if (c < 0x20 || c >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out << escaped;
    } else {
      out << text[i];
    }
  }
  out << '"';
}

template <typename T, std::size_t N>
void WriteValue(std::ostream& out, T (&values)[N]) {
  out << '[';
  for (std::size_t i = 0; i < N; ++i) {
    if (i) out << ',';
    WriteValue(out, values[i]);
  }
  out << ']';
}

template <Record T>
void WriteValue(std::ostream& out, T& record) {
  out << '{';
  bool first = true;
  auto field = [&](const char* name, auto& value) {
    out << (first ? "\"" : ", \"") << name << "\": ";
    first = false;
    WriteValue(out, value);
  };
  VisitFields(record, field);
  out << '}';
}

// One record a line, so that dumps of a busy screen still compare line by line.
template <typename Node>
void WriteValue(std::ostream& out, EntityList<Node>& list) {
  out << '[';
  for (Node* node = list.head.next; node; node = node->next) {
    out << (node == list.head.next ? "\n    " : ",\n    ");
    WriteValue(out, *node);
  }
  out << (list.head.next ? "\n  ]" : "]");
}

// Addresses differ from run to run; the id of the record pointed at does not.
template <typename Node>
void WriteValue(std::ostream& out, Node*& other) {
  if (other) {
    out << other->id;
  } else {
    out << "null";
  }
}

// ---- Finding a variable by name ----

// A number variable: whole (an int, or a named state number, which takes and gives its number)
// or a float. Anything else is named but is not a number.
struct Candidate {
  std::function<double()> read;
  std::function<void(long)> setWhole;
  std::function<void(float)> setFloat;
  bool fullName = false;  // matched with its record's name, or at the top level
};

template <typename T>
void DescribeNumber(Candidate& c, T& target) {
  if constexpr (std::same_as<T, int>) {
    c.read = [&target] { return double(target); };
    c.setWhole = [&target](long v) { target = static_cast<int>(v); };
  } else if constexpr (std::is_enum_v<T>) {
    using Number = std::underlying_type_t<T>;
    static_assert(std::same_as<Number, int>, "a named state number is held as an int");
    c.read = [&target] { return double(static_cast<Number>(target)); };
    c.setWhole = [&target](long v) { target = static_cast<T>(static_cast<Number>(v)); };
  } else if constexpr (std::same_as<T, bool>) {
    c.read = [&target] { return target ? 1.0 : 0.0; };
    c.setWhole = [&target](long v) { target = v != 0; };
  } else if constexpr (std::same_as<T, float>) {
    c.read = [&target] { return double(target); };
    c.setFloat = [&target](float v) { target = v; };
  }
}

class NameLookup {
 public:
  explicit NameLookup(const std::string& name) : name_(name) {}

  template <typename T>
  void operator()(const char* n, T& target) {
    const std::string path = prefix_ + n;
    if (name_ == path || (!prefix_.empty() && name_ == n)) {
      Candidate c;
      c.fullName = name_ == path;
      DescribeNumber(c, target);
      found_.push_back(c);
    }
    if constexpr (Record<T>) {
      const std::string outer = prefix_;
      prefix_ = path + ".";
      VisitFields(target, *this);
      prefix_ = outer;
    }
  }

  const std::vector<Candidate>& Found() const { return found_; }

 private:
  const std::string& name_;
  std::string prefix_;
  std::vector<Candidate> found_;
};

std::vector<Candidate> FindVariable(const GameStateView& view, const std::string& name) {
  NameLookup lookup(name);
  VisitState(view, lookup);
  std::vector<Candidate> full, bare;
  for (const Candidate& c : lookup.Found()) (c.fullName ? full : bare).push_back(c);
  return full.empty() ? bare : full;
}

}  // namespace

// ---- Numbers that are not finite ----

// Every float reached from a variable, by the name it is reached with ("PlayerShip.x",
// "enemyHead[3].pos[1]"); the first that is NaN or infinite is kept.
class NonFiniteSearch {
 public:
  std::string found;

  void Look(const std::string& name, float value) {
    if (found.empty() && !std::isfinite(value)) found = name;
  }
  void Look(const std::string& name, const D3DXVECTOR3& v) {
    const float parts[] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) Look(Indexed(name, i), parts[i]);
  }
  void Look(const std::string& name, const D3DXMATRIX& m) {
    for (int i = 0; i < 16; ++i) Look(Indexed(name, i), m.m[i / 4][i % 4]);
  }
  template <typename T, std::size_t N>
  void Look(const std::string& name, T (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i) Look(Indexed(name, i), values[i]);
  }
  template <Record T>
  void Look(const std::string& name, T& record) {
    auto field = [&](const char* fieldName, auto& value) { Look(name + "." + fieldName, value); };
    VisitFields(record, field);
  }
  template <typename Node>
  void Look(const std::string& name, EntityList<Node>& list) {
    std::size_t i = 0;
    for (Node* node = list.head.next; node; node = node->next) Look(Indexed(name, i++), *node);
  }
  // Whole numbers, names and links to other records hold no float.
  template <typename T>
  void Look(const std::string&, const T&) {}

 private:
  static std::string Indexed(const std::string& name, std::size_t i) {
    return name + "[" + std::to_string(i) + "]";
  }
};

std::string FirstNonFiniteNumber(const GameStateView& view) {
  NonFiniteSearch search;
  VisitState(view, [&](const char* name, auto& value) { search.Look(name, value); });
  return search.found;
}

// ---- The digest ----

// Every value of the state fed in turn to a 64-bit FNV-1a hash: ints and floats as their bytes
// (every NaN alike, as the dump writes each as null), names up to their terminator, a link as the
// id it points to, and a mark after each list entry and each list, so that two states have the
// same digest where their dumps are the same, without writing the dump.
class StateDigester {
 public:
  std::uint64_t digest = 14695981039346656037ull;

  void Take(int value) { Bytes(&value, sizeof value); }
  template <typename E>
    requires std::is_enum_v<E>
  void Take(E value) {
    Take(static_cast<std::underlying_type_t<E>>(value));
  }
  void Take(std::uint8_t value) { Bytes(&value, sizeof value); }
  void Take(float value) {
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    Bytes(&value, sizeof value);
  }
  void Take(const D3DXVECTOR3& v) {
    Take(v.x);
    Take(v.y);
    Take(v.z);
  }
  void Take(const D3DXMATRIX& m) {
    for (int i = 0; i < 16; ++i) Take(m.m[i / 4][i % 4]);
  }
  template <std::size_t N>
  void Take(char (&text)[N]) {
    Bytes(text, std::find(text, text + N, '\0') - text);
    Mark();
  }
  template <typename T, std::size_t N>
  void Take(T (&values)[N]) {
    for (T& value : values) Take(value);
  }
  template <Record T>
  void Take(T& record) {
    auto field = [&](const char*, auto& value) { Take(value); };
    VisitFields(record, field);
  }
  template <typename Node>
  void Take(EntityList<Node>& list) {
    for (Node* node = list.head.next; node; node = node->next) {
      Take(*node);
      Mark();
    }
    Mark();
  }
  template <typename Node>
  void Take(Node*& other) {
    Take(other ? other->id : -1);
  }

 private:
  void Mark() { Take(std::uint8_t{0xA5}); }
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) digest = (digest ^ bytes[i]) * 1099511628211ull;
  }
};

std::uint64_t StateDigest(const GameStateView& view) {
  StateDigester digester;
  VisitState(view, [&](const char*, auto& value) { digester.Take(value); });
  return digester.digest;
}

void WriteStateJson(std::ostream& out, const GameStateView& view) {
  out << '{';
  bool first = true;
  VisitState(view, [&](const char* name, auto& value) {
    out << (first ? "\n  \"" : ",\n  \"") << name << "\": ";
    first = false;
    WriteValue(out, value);
  });
  out << "\n}\n";
}

bool HasStateVariable(const GameStateView& view, const std::string& name) {
  return !FindVariable(view, name).empty();
}

bool ReadStateNumber(const GameStateView& view, const std::string& name, double& value) {
  const std::vector<Candidate> found = FindVariable(view, name);
  if (found.size() != 1 || !found.front().read) return false;
  value = found.front().read();
  return true;
}

bool SetStateVariable(const GameStateView& view, const std::string& name, const std::string& value,
                      std::string& error) {
  const std::vector<Candidate> found = FindVariable(view, name);
  if (found.empty()) {
    error = "no state variable named " + name;
    return false;
  }
  if (found.size() > 1) {
    error = name + " is a field of more than one record; give the record's name too";
    return false;
  }
  const Candidate& target = found.front();
  char* end = nullptr;
  if (target.setWhole) {
    const long v = std::strtol(value.c_str(), &end, 10);
    if (!value.empty() && *end == '\0') {
      target.setWhole(v);
      return true;
    }
  } else if (target.setFloat) {
    const float v = std::strtof(value.c_str(), &end);
    if (!value.empty() && *end == '\0') {
      target.setFloat(v);
      return true;
    }
  }
  // Tables, records, lists and matrices are not set from the command line.
  error = "cannot set " + name + " to " + value;
  return false;
}
