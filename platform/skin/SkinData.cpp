#include "platform/skin/SkinData.h"

#include <charconv>

#include "platform/base/Error.h"

namespace platform {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string MissingValue(const TSkinSection& section, std::string_view key) {
    return "Skin section " + section.Name + " has no " + std::string(key);
}

TSkinColor Toward(TSkinColor colour, int target, int amount) {
    TSkinColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((colour >> shift) & 0xFF);
        const int moved = channel + (target - channel) * amount / 255;
        result |= static_cast<TSkinColor>(moved) << shift;
    }
    return result;
}

} // namespace

std::string TSkinSection::Value(std::string_view key) const {
    const auto found = Values.find(key);
    if (found == Values.end()) {
        throw Error(MissingValue(*this, key));
    }
    return found->second;
}

int TSkinSection::Number(std::string_view key) const {
    const std::string text = Value(key);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw Error(MissingValue(*this, key));
    }
    return number;
}

TSkinColor TSkinSection::Color(std::string_view key) const {
    return static_cast<TSkinColor>(Number(key));
}

TSkinData TSkinData::Parse(std::string_view text) {
    TSkinData skin;
    TSkinSection* section = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            const std::string name(line.substr(1, line.size() - 2));
            section = &skin.sections_[name];
            section->Name = name;
            continue;
        }
        const auto equals = line.find('=');
        if (section == nullptr || equals == std::string_view::npos) {
            throw Error("Skin line not understood: " + std::string(line));
        }
        section->Values[std::string(Trimmed(line.substr(0, equals)))] =
            std::string(Trimmed(line.substr(equals + 1)));
    }
    return skin;
}

const TSkinSection& TSkinData::Section(std::string_view name) const {
    const auto found = sections_.find(name);
    if (found == sections_.end()) {
        throw Error("Skin has no section " + std::string(name));
    }
    return found->second;
}

TTexture MakeTexture(const TSkinSection& texture, TSkinColor base) {
    const int light = texture.Number("Light");
    const int dark = texture.Number("Dark");
    TTexture tile;
    for (int row = 1; texture.Values.contains("Row" + std::to_string(row)); ++row) {
        const std::string shades = texture.Value("Row" + std::to_string(row));
        if (tile.Height > 0 && static_cast<int>(shades.size()) != tile.Width) {
            throw Error("Skin texture " + texture.Name + " has rows of different lengths");
        }
        tile.Width = static_cast<int>(shades.size());
        ++tile.Height;
        for (const char shade : shades) {
            tile.Pixels.push_back(shade == '+'   ? Toward(base, 255, light)
                                  : shade == '-' ? Toward(base, 0, dark)
                                                 : base);
        }
    }
    if (tile.Pixels.empty()) {
        throw Error("Skin texture " + texture.Name + " is empty");
    }
    return tile;
}

} // namespace platform
