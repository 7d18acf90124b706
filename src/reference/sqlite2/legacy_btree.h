#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The pages of an SQLite 2 database file held in memory, and a walk over one table's
// B-tree. Every page number, offset and length read from the file is checked before
// use, each page is entered at most once per walk and the depth is bounded, so a
// damaged file ends a walk with an error instead of a crash or an endless loop.
class LegacyBtreeFile {
  public:
    static constexpr size_t kPageSize = 1024;
    // The root page of the schema table, fixed by the format.
    static constexpr uint32_t kSchemaRoot = 2;

    // Null, with SQLite's wording in `error`, unless `bytes` start with the format's
    // header and byte-order mark.
    static std::unique_ptr<LegacyBtreeFile> FromBytes(std::string bytes, std::string& error);

    uint32_t PageCount() const { return pageCount; }
    bool WrittenBigEndian() const { return bigEndian; }

    // Calls `row` with each entry's row id and record bytes in key order. False when
    // the tree is damaged; rows reported before the damage was found stay reported.
    using RowVisitor = std::function<void(int32_t rowid, std::string_view record)>;
    bool ScanTable(uint32_t rootPage, const RowVisitor& row) const;

  private:
    LegacyBtreeFile(std::string bytes, bool bigEndian);

    struct Walk;
    const uint8_t* Page(uint32_t number) const;
    uint16_t Get16(const uint8_t* at) const;
    uint32_t Get32(const uint8_t* at) const;
    bool ScanPage(uint32_t number, int depth, Walk& walk) const;
    bool ReadPayload(const uint8_t* page, size_t cell, Walk& walk, std::string& payload,
                     uint32_t& keySize) const;

    std::string bytes;
    bool bigEndian;
    uint32_t pageCount;
};

// True when `firstBytes` hold the SQLite 2 header text.
bool HasLegacyHeader(std::string_view firstBytes);
