#include "reference/sqlite2/legacy_record.h"

bool DecodeLegacyRecord(std::string_view record,
                        std::vector<std::optional<std::string_view>>& fields) {
    fields.clear();
    const size_t size = record.size();
    if (size == 0)
        return true;
    const size_t width = size < 256 ? 1 : size < 65536 ? 2 : 3;
    const auto offset = [&](size_t index) {
        size_t value = 0;
        for (size_t b = 0; b < width; ++b) {
            value |= size_t(static_cast<unsigned char>(record[index * width + b])) << (8 * b);
        }
        return value;
    };
    // The first field starts right after the offsets, so the first offset tells how
    // many there are.
    const size_t first = offset(0);
    if (first < width || first % width != 0 || first > size)
        return false;
    const size_t count = first / width;
    size_t start = first;
    for (size_t i = 1; i < count; ++i) {
        const size_t end = offset(i);
        if (end < start || end > size)
            return false;
        if (end == start) {
            fields.emplace_back(std::nullopt);
        } else {
            // Text ends at its NUL, as every C caller of the library saw it.
            const std::string_view text = record.substr(start, end - start);
            fields.emplace_back(text.substr(0, text.find('\0')));
        }
        start = end;
    }
    return true;
}
