/*
 * Saves a field list as text, one "name value" line per field with both halves percent-encoded,
 * and reads it back; the writer fills a ".tmp" file first and then renames it over the target.
 */
#include "tools/emulator/RecordFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/emulator/WireText.h"

namespace YssEmulator {

bool WriteRecordFile(const std::string &path, const FieldList &fields)
{
    std::string text;
    // Encoding both halves keeps a space or newline inside a name or value from breaking the
    // one-blank, one-line layout.
    for (const auto &field : fields) text += UrlEncode(field.first) + " " + UrlEncode(field.second) + "\n";
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) return false;
    }
    // The rename runs only after the stream has closed at the end of the block above.
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool ReadRecordFile(const std::string &path, FieldList &fields)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    fields.clear();
    std::string line;
    while (std::getline(in, line)) {
        size_t blank = line.find(' ');
        // A line with no blank, or with a half that fails to decode, fails the whole read, and
        // fields then holds the lines read before it.
        if (blank == std::string::npos) return false;
        std::string name, value;
        if (!UrlDecode(line.substr(0, blank), name) || !UrlDecode(line.substr(blank + 1), value)) return false;
        fields.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

}  // namespace YssEmulator
