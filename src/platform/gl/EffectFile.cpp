/*
 * Parses the line-based effect format into an EffectDescription. Parser reads the text a line at a
 * time, splits each line into words and hands the words to Statement. Parameters and techniques
 * are appended in file order. A pass joins the last technique, while states and shaders go to the
 * last pass of that technique. A shader statement consumes the following lines up to "end". Once
 * the text is done, every pass is checked for both shaders. Failures name the line a statement
 * began on, plus problem_ when one was set.
 */
#include "platform/gl/EffectFile.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// Only these render states can be named in a file; any other name makes the state line fail.
constexpr struct {
  std::string_view name;
  D3DRENDERSTATETYPE state;
} kStateNames[] = {
    {"ZENABLE", D3DRS_ZENABLE},
    {"ZWRITEENABLE", D3DRS_ZWRITEENABLE},
    {"ALPHATESTENABLE", D3DRS_ALPHATESTENABLE},
    {"SRCBLEND", D3DRS_SRCBLEND},
    {"DESTBLEND", D3DRS_DESTBLEND},
    {"CULLMODE", D3DRS_CULLMODE},
    {"ZFUNC", D3DRS_ZFUNC},
    {"ALPHAREF", D3DRS_ALPHAREF},
    {"ALPHAFUNC", D3DRS_ALPHAFUNC},
    {"ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE},
    {"FOGENABLE", D3DRS_FOGENABLE},
};

std::string_view Trim(std::string_view s) {
  // Carriage returns are trimmed too, so files with CR LF line endings parse the same. An
  // all-blank line trims to empty.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  // Each round trims and cuts off one word. "  state CULLMODE 3\r" gives "state", "CULLMODE" and
  // "3".
  while (!(line = Trim(line)).empty()) {
    const auto end = line.find_first_of(" \t");
    words.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line = line.substr(end);
  }
  return words;
}

bool IsIdentifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<EffectDescription> Run(std::string& error) {
    std::string_view line;
    while (NextLine(line)) {
      const auto words = Words(line);
      // A comment must start the line. "state CULLMODE 3 # x" has five words and fails as a
      // statement.
      if (words.empty() || words[0].starts_with('#')) continue;
      // The line is taken now because a shader statement reads further lines, and the error should
      // name where it began.
      const int statementLine = lineNumber_;
      if (!Statement(words)) {
        error = "effect line " + std::to_string(statementLine) + ": " + std::string(Trim(line)) +
                (problem_.empty() ? "" : " (" + problem_ + ")");
        return std::nullopt;
      }
    }
    // Shaders are only checked once all lines are read, since a pass's vertex and fragment parts
    // may come in either order.
    for (const EffectTechnique& t : effect_.techniques) {
      for (const EffectPass& p : t.passes) {
        if (p.vertexSource.empty() || p.fragmentSource.empty()) {
          error = "pass " + p.name + " of " + t.name + " lacks a shader";
          return std::nullopt;
        }
      }
    }
    return std::move(effect_);
  }

 private:
  bool NextLine(std::string_view& line) {
    // A last line without a newline is still returned. Text ending in a newline gives no extra
    // empty line. Line numbers count from 1.
    if (pos_ >= text_.size()) return false;
    const auto end = text_.find('\n', pos_);
    line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++lineNumber_;
    return true;
  }

  bool Statement(const std::vector<std::string_view>& w) {
    if (w[0] == "parameter" && w.size() == 3) return Parameter(w[1], w[2]);
    if (w[0] == "technique" && w.size() == 2 && IsIdentifier(w[1])) {
      effect_.techniques.push_back({std::string(w[1]), {}});
      return true;
    }
    // Pass names are not checked as identifiers. A pass before any technique fails.
    if (w[0] == "pass" && w.size() == 2 && !effect_.techniques.empty()) {
      effect_.techniques.back().passes.push_back({std::string(w[1]), {}, {}, {}});
      return true;
    }
    // Only state, vertex and fragment lines are left, and all of them need a pass. Unknown words
    // fail with no problem_ text.
    if (CurrentPass() == nullptr) return false;
    if (w[0] == "state" && w.size() == 3) return State(w[1], w[2]);
    if (w[0] == "vertex" && w.size() == 1) return Shader(CurrentPass()->vertexSource);
    if (w[0] == "fragment" && w.size() == 1) return Shader(CurrentPass()->fragmentSource);
    return false;
  }

  EffectPass* CurrentPass() {
    if (effect_.techniques.empty() || effect_.techniques.back().passes.empty()) return nullptr;
    return &effect_.techniques.back().passes.back();
  }

  bool Parameter(std::string_view kind, std::string_view name) {
    if (!IsIdentifier(name)) return false;
    for (const EffectParameter& p : effect_.parameters) {
      if (p.name == name) {
        problem_ = "declared twice";
        return false;
      }
    }
    EffectParameter::Kind k;
    if (kind == "matrix") {
      k = EffectParameter::Matrix;
    } else if (kind == "vector") {
      k = EffectParameter::Vector;
    } else if (kind == "texture") {
      k = EffectParameter::Texture;
    } else {
      return false;
    }
    effect_.parameters.push_back({k, std::string(name)});
    return true;
  }

  bool State(std::string_view name, std::string_view value) {
    const auto state = RenderStateByName(name);
    DWORD number = 0;
    // Only plain decimal is read. "3x" and "0x10" fail because parsing stops before the end, and
    // "-1" fails for the unsigned DWORD.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (!state || ec != std::errc() || end != value.data() + value.size()) return false;
    CurrentPass()->states.emplace_back(*state, number);
    return true;
  }

  // Everything up to a line holding only "end" is the shader's source.
  bool Shader(std::string& source) {
    if (!source.empty()) {
      problem_ = "shader given twice";
      return false;
    }
    std::string_view line;
    std::ostringstream text;
    while (NextLine(line)) {
      // "end" is matched after trimming, so an indented "end" closes the shader. Every other line
      // is kept as written, each followed by a newline.
      if (Trim(line) == "end") {
        source = text.str();
        if (source.empty()) problem_ = "empty shader";
        return !source.empty();
      }
      text << line << '\n';
    }
    // Reaching the end of the text without an "end" line fails the whole shader.
    problem_ = "no end";
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
  std::string problem_;
  EffectDescription effect_;
};

}  // namespace

std::optional<D3DRENDERSTATETYPE> RenderStateByName(std::string_view name) {
  for (const auto& entry : kStateNames) {
    // The match is exact and case-sensitive: "cullmode" is not found.
    if (entry.name == name) return entry.state;
  }
  return std::nullopt;
}

std::optional<EffectDescription> ParseEffect(std::string_view text, std::string& error) {
  return Parser(text).Run(error);
}
