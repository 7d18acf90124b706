#include "reference/sqlite2/legacy_btree.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

// The header text, NUL included, and the number written after it in the writer's own
// byte order, which tells readers how every other integer in the file is stored.
constexpr std::string_view kHeaderText("** This file contains an SQLite 2.1 database **\0", 48);
constexpr uint32_t kByteOrderMark = 0xdae37528;

// Page layout: right child (4), first cell (2), first free block (2).
constexpr size_t kPageHeader = 8;
// Cell layout: left child (4), key size (2), next cell (2), key size high byte (1),
// data size high byte (1), data size (2), then the payload.
constexpr size_t kCellHeader = 12;
// Payload beyond this many bytes continues on overflow pages; the cell then ends with
// the number of the first of them.
constexpr size_t kLocalPayload = 236;
// An overflow page: next page (4), then payload.
constexpr size_t kOverflowPayload = LegacyBtreeFile::kPageSize - 4;
// Deep enough for any tree of 2^32 pages; it only guards the stack.
constexpr int kMaxDepth = 64;

uint32_t ReadBig32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

uint32_t ReadLittle32(const uint8_t* at) {
    return uint32_t(at[3]) << 24 | uint32_t(at[2]) << 16 | uint32_t(at[1]) << 8 | at[0];
}

}  // namespace

struct LegacyBtreeFile::Walk {
    std::vector<bool> entered;
    const RowVisitor& row;
};

bool HasLegacyHeader(std::string_view firstBytes) {
    return firstBytes.substr(0, kHeaderText.size()) == kHeaderText;
}

std::unique_ptr<LegacyBtreeFile> LegacyBtreeFile::FromBytes(std::string bytes, std::string& error) {
    if (!HasLegacyHeader(bytes) || bytes.size() < kPageSize) {
        error = "file is encrypted or is not a database";
        return nullptr;
    }
    const auto* mark = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderText.size();
    bool bigEndian;
    if (ReadLittle32(mark) == kByteOrderMark) {
        bigEndian = false;
    } else if (ReadBig32(mark) == kByteOrderMark) {
        bigEndian = true;
    } else {
        error = "file is encrypted or is not a database";
        return nullptr;
    }
    // The library read a short last page as zeros; we count it as missing instead, so
    // a cut-off file reports damage rather than rows with zeros in them.
    return std::unique_ptr<LegacyBtreeFile>(new LegacyBtreeFile(std::move(bytes), bigEndian));
}

LegacyBtreeFile::LegacyBtreeFile(std::string bytes, bool bigEndian)
    : bytes(std::move(bytes)), bigEndian(bigEndian) {
    const size_t pages = this->bytes.size() / kPageSize;
    pageCount = pages > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(pages);
}

const uint8_t* LegacyBtreeFile::Page(uint32_t number) const {
    if (number == 0 || number > pageCount)
        return nullptr;
    return reinterpret_cast<const uint8_t*>(bytes.data()) + size_t(number - 1) * kPageSize;
}

uint16_t LegacyBtreeFile::Get16(const uint8_t* at) const {
    return bigEndian ? uint16_t(at[0] << 8 | at[1]) : uint16_t(at[1] << 8 | at[0]);
}

uint32_t LegacyBtreeFile::Get32(const uint8_t* at) const {
    return bigEndian ? ReadBig32(at) : ReadLittle32(at);
}

bool LegacyBtreeFile::ScanTable(uint32_t rootPage, const RowVisitor& row) const {
    Walk walk{std::vector<bool>(size_t(pageCount) + 1, false), row};
    return ScanPage(rootPage, 0, walk);
}

// Tables of this format keep rows in the interior pages too: a cell's left child holds
// the smaller keys, then comes the cell's own row, and the page's right child holds
// the keys above all its cells.
bool LegacyBtreeFile::ScanPage(uint32_t number, int depth, Walk& walk) const {
    // Page 1 holds the file header, never a tree.
    if (depth > kMaxDepth || number < 2 || number > pageCount || walk.entered[number]) {
        return false;
    }
    walk.entered[number] = true;
    const uint8_t* page = Page(number);
    std::bitset<kPageSize> seen;
    std::string payload;
    for (size_t cell = Get16(page + 4); cell != 0; cell = Get16(page + cell + 6)) {
        if (cell < kPageHeader || cell + kCellHeader > kPageSize || seen[cell])
            return false;
        seen[cell] = true;
        const uint32_t leftChild = Get32(page + cell);
        if (leftChild != 0 && !ScanPage(leftChild, depth + 1, walk))
            return false;
        uint32_t keySize = 0;
        if (!ReadPayload(page, cell, walk, payload, keySize))
            return false;
        // A table's key is its row id: four bytes, most significant first, with the
        // sign bit inverted so that byte order sorts like number order.
        if (keySize != 4)
            return false;
        const auto* key = reinterpret_cast<const uint8_t*>(payload.data());
        const int32_t rowid = static_cast<int32_t>(ReadBig32(key) ^ 0x80000000u);
        walk.row(rowid, std::string_view(payload).substr(4));
    }
    const uint32_t rightChild = Get32(page);
    return rightChild == 0 || ScanPage(rightChild, depth + 1, walk);
}

bool LegacyBtreeFile::ReadPayload(const uint8_t* page, size_t cell, Walk& walk,
                                  std::string& payload, uint32_t& keySize) const {
    const uint8_t* header = page + cell;
    keySize = Get16(header + 4) | uint32_t(header[8]) << 16;
    const uint32_t dataSize = Get16(header + 10) | uint32_t(header[9]) << 16;
    const size_t total = size_t(keySize) + dataSize;
    const size_t local = std::min(total, kLocalPayload);
    const size_t localEnd = cell + kCellHeader + local + (total > kLocalPayload ? 4 : 0);
    if (localEnd > kPageSize)
        return false;
    payload.assign(reinterpret_cast<const char*>(header + kCellHeader), local);
    if (total == local)
        return true;

    uint32_t next = Get32(header + kCellHeader + kLocalPayload);
    while (payload.size() < total) {
        // An overflow page belongs to one cell only; meeting one again is a cycle.
        const uint8_t* overflow = Page(next);
        if (!overflow || next < 2 || walk.entered[next])
            return false;
        walk.entered[next] = true;
        const size_t take = std::min(kOverflowPayload, total - payload.size());
        payload.append(reinterpret_cast<const char*>(overflow + 4), take);
        next = Get32(overflow);
    }
    return true;
}
