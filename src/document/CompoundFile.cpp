/*
 * Reads and writes compound files, a sector-based container of named storages and streams, behind
 * the IStorage, IStream and IEnumElements interfaces. Opening reads the header, allocation tables
 * and directory once into a TReadDocument, checking every chain and tree link. Any inconsistency
 * throws TCfbFailure, and OpenSource turns that into a result code and a sentence; the read
 * objects then share the checked document and only copy bytes out of it. Creating builds a
 * TWriteNode tree in memory inside a TWriteDocument, moves large streams into a locked temporary
 * file as their writers are released, and on the root's Commit lays out the rest and renames the
 * temporary file over the target.
 */
#include "document/CompoundFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sector numbers with a meaning of their own.
constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFAu;
// Allocation table values that mark a sector as part of the table index, part of the table itself,
// the end of a chain, or free. Any value above kMaxRegSect is never treated as a sector number.
constexpr std::uint32_t kDifSect = 0xFFFFFFFCu;
constexpr std::uint32_t kFatSect = 0xFFFFFFFDu;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFFu;
// Directory link meaning "no entry"; it has the same value as kFreeSect.
constexpr std::uint32_t kNoStream = 0xFFFFFFFFu;

// Streams shorter than kMiniStreamCutoff bytes live in 64-byte mini sectors inside the root
// entry's mini stream; streams of 4096 bytes and more take whole sectors.
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
// The header itself lists the first 109 allocation table sectors. A 128-byte directory entry means
// a 512-byte sector holds 4 entries and a 4096-byte sector holds 32.
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kDirEntrySize = 128;

// Values of the type byte at offset 66 of a directory entry; the root entry is the only one of
// type kTypeRoot.
constexpr std::uint8_t kTypeUnused = 0;
constexpr std::uint8_t kTypeStorage = 1;
constexpr std::uint8_t kTypeStream = 2;
constexpr std::uint8_t kTypeRoot = 5;

// Compared with the first eight bytes in Load and copied into every header that WriteAll writes.
constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Every multi-byte field of the format is little-endian; for example, the bytes {0x34, 0x12} give
// 0x1234.
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
// Mirror Get16 and Get32, writing the low byte first.
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// The container's name order: length first, then the upper-cased UTF-16 units.
int CompareNames(const QString& a, const QString& b) {
    // Length decides first, so "Zeta" sorts before "Alpha". Only names of equal length are
    // compared unit by unit after upper-casing each UTF-16 unit on its own, so "abc" and "ABC"
    // compare equal.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].toUpper().unicode();
        const char16_t y = b[i].toUpper().unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Upper-cases each unit so that Find, the write-side Index and the duplicate check all treat names
// that differ only in case as the same name.
QString NameKey(const QString& name) {
    QString key = name;
    for (auto& c : key)
        c = c.toUpper();
    return key;
}

// CompareNames on names already turned into keys.
bool KeyLess(const QString& a, const QString& b) {
    // QString's operator< compares UTF-16 units, so length first and then this comparison on keys
    // gives the same order as CompareNames on the original names.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// An inconsistency found while checking a file; turned into a result code and a sentence at the
// boundary of this module.
struct TCfbFailure {
    // One of the STG_E_ result codes, returned unchanged from OpenSource.
    HRESULT Code;
    QString Detail;
};

// Both helpers throw and never return, which the checks in TReadDocument rely on to stop at the
// first inconsistency.
[[noreturn]] void Corrupt(const QString& detail) {
    throw TCfbFailure{STG_E_DOCFILECORRUPT, detail};
}
[[noreturn]] void BadHeader(const QString& detail) {
    throw TCfbFailure{STG_E_INVALIDHEADER, detail};
}

// The detail sentence is optional; callers may pass null and receive only the result code.
void SetDetail(QString* detail, const QString& text) {
    if (detail)
        *detail = text;
}

// ------------------------------------------------------------------------------------------------
// Reading

class TByteSource {
  public:
    // Lets TReadDocument read a file descriptor or a byte buffer through the same two calls.
    virtual ~TByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads up to n bytes at offset; returns how many were read, or -1 on an I/O error.
    virtual std::int64_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) const = 0;
};

class TFileSource final : public TByteSource {
  public:
    // Takes ownership of fd and closes it in the destructor. The size is the one seen at open and
    // is not refreshed.
    TFileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~TFileSource() override { ::close(fd_); }
    std::uint64_t Size() const override { return size_; }
    // Keeps calling pread until n bytes have arrived, retrying on EINTR. A zero return means end
    // of file, so a short count comes back instead of an error.
    std::int64_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) const override {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t r = ::pread(fd_, buffer + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (r == 0)
                break;
            done += static_cast<std::size_t>(r);
        }
        return static_cast<std::int64_t>(done);
    }

  private:
    int fd_;
    std::uint64_t size_;
};

class TMemorySource final : public TByteSource {
  public:
    // Owns its own copy of the bytes. An offset at or past the end reads 0 bytes, and a range that
    // crosses the end is cut at the end.
    explicit TMemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::int64_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) const override {
        if (offset >= bytes_.size())
            return 0;
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes_.size() - offset));
        std::memcpy(buffer, bytes_.data() + offset, k);
        return static_cast<std::int64_t>(k);
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Start is the first sector, or the first mini sector for a small stream. Chain is filled by
// CheckStream only for streams of non-zero size, and Children only for storages reached by
// WalkTree.
struct TReadNode {
    QString Name;
    QString Key; // NameKey(Name)
    std::uint8_t Type = kTypeUnused;
    std::uint64_t Size = 0;
    std::uint32_t Left = kNoStream, Right = kNoStream, Child = kNoStream, Start = kEndOfChain;
    bool Mini = false;
    std::vector<std::uint32_t> Chain;    // sectors (or mini sectors) of a stream
    std::vector<std::uint32_t> Children; // entries of a storage, in name order
};

// A compound file opened for reading, with its structure checked and kept.
class TReadDocument {
  public:
    // Load throws TCfbFailure at the first inconsistency, so a TReadDocument that exists has been
    // fully checked and never changes afterwards.
    explicit TReadDocument(std::unique_ptr<TByteSource> source) : source_(std::move(source)) { Load(); }

    // No bounds check: ids come only from Find or from Children, both of which hold checked
    // entries.
    const TReadNode& Node(std::uint32_t id) const { return nodes_[id]; }

    // Index of the child called name, or kNoStream.
    std::uint32_t Find(std::uint32_t storage, const QString& name) const {
        // Binary search on the storage's Children, which WalkTree sorted with KeyLess; the match
        // is made on upper-cased keys, so the lookup ignores case.
        const auto& kids = nodes_[storage].Children;
        const QString key = NameKey(name);
        auto it = std::lower_bound(kids.begin(), kids.end(), key, [this](std::uint32_t id, const QString& k) {
            return KeyLess(nodes_[id].Key, k);
        });
        if (it != kids.end() && nodes_[*it].Key == key)
            return *it;
        return kNoStream;
    }

    // Reads stream bytes [pos, pos + n) into out; false on an I/O error.
    bool ReadStream(const TReadNode& node, std::uint64_t pos, std::uint8_t* out, std::size_t n) const {
        // The caller keeps [pos, pos + n) within the stream's size, as TReadStream::Read does.
        // CheckStream made sure Chain covers that size, so every index used here is in range.
        while (n > 0) {
            std::size_t chunk = 0;
            std::uint64_t fileOffset = 0;
            if (node.Mini) {
                // Example with 512-byte sectors: pos 130 gives mini index 2 at offset 2. If
                // Chain[2] is 5, miniPos is 5 * 64 + 2 = 322, which lies in the mini stream's
                // first regular sector (miniChain_[0]) at byte 322, and at most 62 bytes are read
                // before the mini sector ends.
                const std::uint64_t index = pos / kMiniSectorSize;
                const std::uint32_t offset = static_cast<std::uint32_t>(pos % kMiniSectorSize);
                const std::uint64_t miniPos = std::uint64_t(node.Chain[index]) * kMiniSectorSize + offset;
                const std::uint64_t regIndex = miniPos / sectorSize_;
                fileOffset = SectorOffset(miniChain_[regIndex]) + miniPos % sectorSize_;
                chunk = std::min<std::size_t>(n, kMiniSectorSize - offset);
            } else {
                // Example: with 512-byte sectors, pos 0, n 1500 and Chain {7, 8, 9}, run grows
                // from 512 to 1024 to 1536 because the sectors are consecutive. That makes one
                // read of 1500 bytes at the offset of sector 7.
                std::uint64_t index = pos / sectorSize_;
                const std::uint32_t offset = static_cast<std::uint32_t>(pos % sectorSize_);
                fileOffset = SectorOffset(node.Chain[index]) + offset;
                std::uint64_t run = sectorSize_ - offset;
                // Neighbouring sectors are read in one go.
                while (run < n && index + 1 < node.Chain.size() &&
                       node.Chain[index + 1] == node.Chain[index] + 1) {
                    ++index;
                    run += sectorSize_;
                }
                chunk = static_cast<std::size_t>(std::min<std::uint64_t>(n, run));
            }
            if (!ReadFile(fileOffset, out, chunk))
                return false;
            out += chunk;
            pos += chunk;
            n -= chunk;
        }
        return true;
    }

  private:
    // The header fills the space of one sector, so sector 0 starts at byte 512 in version 3 and at
    // byte 4096 in version 4.
    std::uint64_t SectorOffset(std::uint32_t sector) const {
        return (std::uint64_t(sector) + 1) * sectorSize_;
    }

    // Reads bytes of the file; a last sector cut short by the end of the file reads as zeros.
    bool ReadFile(std::uint64_t offset, std::uint8_t* out, std::size_t n) const {
        // A file whose last sector is shorter than a full sector is still accepted. The missing
        // bytes become zeros, so a source that ends early counts as a failure only on an I/O
        // error.
        const std::int64_t got = source_->ReadAt(offset, out, n);
        if (got < 0)
            return false;
        if (static_cast<std::size_t>(got) < n)
            std::memset(out + got, 0, n - static_cast<std::size_t>(got));
        return true;
    }

    // Throws a read fault rather than returning, so a failed sector read inside Load aborts the
    // whole open.
    void ReadSector(std::uint32_t sector, std::uint8_t* out) const {
        if (!ReadFile(SectorOffset(sector), out, sectorSize_))
            throw TCfbFailure{STG_E_READFAULT,
                              QCoreApplication::translate("Zarvello", "The file could not be read")};
    }

    // Follows a chain through the allocation table, claiming every sector it passes; a sector that is
    // claimed twice means a loop or two chains sharing sectors.
    std::vector<std::uint32_t> WalkChain(std::uint32_t start, const QString& what) {
        // claimed_ keeps its marks across calls, so the walks of the directory, the mini table,
        // the mini stream and every stream together catch both a loop within one chain and two
        // chains that share a sector. Each sector can be claimed at most once, which bounds the
        // walk.
        std::vector<std::uint32_t> chain;
        std::uint32_t cur = start;
        while (cur != kEndOfChain) {
            // A special value other than end-of-chain, such as a free mark, in the middle of a
            // chain.
            if (cur > kMaxRegSect)
                Corrupt(
                    QCoreApplication::translate("Zarvello", "The sector chain of %1 is broken").arg(what));
            // Both bounds are needed because the allocation table can list more or fewer entries
            // than the file has sectors.
            if (cur >= sectorCount_ || cur >= fat_.size())
                Corrupt(QCoreApplication::translate(
                            "Zarvello", "The sector chain of %1 runs beyond the end of the file (sector %2)")
                            .arg(what)
                            .arg(cur));
            // Table sectors get their own message, separate from sectors that are simply shared.
            if (claimed_[cur] == kClaimTable)
                Corrupt(QCoreApplication::translate(
                            "Zarvello", "The sector chain of %1 runs into the allocation table (sector %2)")
                            .arg(what)
                            .arg(cur));
            if (claimed_[cur] != kClaimFree)
                Corrupt(QCoreApplication::translate("Zarvello",
                                                    "The sector chain of %1 loops or shares sector %2")
                            .arg(what)
                            .arg(cur));
            claimed_[cur] = kClaimUsed;
            chain.push_back(cur);
            cur = fat_[cur];
        }
        return chain;
    }

    // Same rules as WalkChain, but for mini sectors. The bound is miniSectorCount_, taken from the
    // root's size; claims go to miniClaimed_, so mini and regular numbers never mix.
    std::vector<std::uint32_t> WalkMiniChain(std::uint32_t start, const QString& what) {
        std::vector<std::uint32_t> chain;
        std::uint32_t cur = start;
        while (cur != kEndOfChain) {
            if (cur > kMaxRegSect)
                Corrupt(QCoreApplication::translate("Zarvello", "The mini sector chain of %1 is broken")
                            .arg(what));
            if (cur >= miniSectorCount_ || cur >= miniFat_.size())
                Corrupt(QCoreApplication::translate(
                            "Zarvello", "The mini sector chain of %1 runs beyond the mini stream (sector %2)")
                            .arg(what)
                            .arg(cur));
            if (miniClaimed_[cur])
                Corrupt(QCoreApplication::translate("Zarvello",
                                                    "The mini sector chain of %1 loops or shares sector %2")
                            .arg(what)
                            .arg(cur));
            miniClaimed_[cur] = 1;
            chain.push_back(cur);
            cur = miniFat_[cur];
        }
        return chain;
    }

    // The order of steps matters. The index and the allocation table come first because every
    // chain walk needs fat_, and the mini table and mini stream must be known before WalkTree
    // checks small streams against them.
    void Load() {
        const std::uint64_t fileSize = source_->Size();
        std::uint8_t header[512];
        // 512 bytes is the smallest header; a version 4 file is checked again below against its
        // 4096-byte sector.
        if (fileSize < sizeof header)
            BadHeader(QCoreApplication::translate("Zarvello", "The file is too short to be a compound file"));
        if (!ReadFile(0, header, sizeof header))
            throw TCfbFailure{STG_E_READFAULT,
                              QCoreApplication::translate("Zarvello", "The file could not be read")};
        if (std::memcmp(header, kSignature, sizeof kSignature) != 0)
            BadHeader(
                QCoreApplication::translate("Zarvello", "The file is not a compound file (no signature)"));
        // The major version is at byte 26, the byte order mark at 28, the sector shift at 30, the
        // mini sector shift at 32 (6, giving 64 bytes) and the mini cutoff at 56.
        const std::uint16_t major = Get16(header + 26);
        const std::uint16_t shift = Get16(header + 30);
        if (major != 3 && major != 4)
            BadHeader(
                QCoreApplication::translate("Zarvello", "Unsupported compound file version %1").arg(major));
        if (Get16(header + 28) != 0xFFFE)
            BadHeader(
                QCoreApplication::translate("Zarvello", "The compound file has a wrong byte order mark"));
        // Version 3 requires 512-byte sectors (shift 9) and version 4 requires 4096-byte sectors
        // (shift 12); any other pairing is rejected.
        if ((major == 3 && shift != 9) || (major == 4 && shift != 12))
            BadHeader(QCoreApplication::translate("Zarvello",
                                                  "The compound file has a wrong sector size (shift %1)")
                          .arg(shift));
        if (Get16(header + 32) != 6)
            BadHeader(
                QCoreApplication::translate("Zarvello", "The compound file has a wrong mini sector size"));
        if (Get32(header + 56) != kMiniStreamCutoff)
            BadHeader(
                QCoreApplication::translate("Zarvello", "The compound file has a wrong mini stream cutoff"));
        sectorSize_ = 1u << shift;
        version_ = major;
        if (fileSize < sectorSize_)
            BadHeader(QCoreApplication::translate("Zarvello", "The file is too short to be a compound file"));
        // Sectors after the header, counting a cut-short last one. For example, a 1636-byte file
        // with 512-byte sectors gives (1636 - 512 + 511) / 512 = 3.
        const std::uint64_t sectors = (fileSize - sectorSize_ + sectorSize_ - 1) / sectorSize_;
        // Keeps every sector number below the special values, so a sector number can never be read
        // as a marker.
        if (sectors >= kMaxRegSect)
            BadHeader(QCoreApplication::translate("Zarvello", "The compound file is too large"));
        sectorCount_ = static_cast<std::uint32_t>(sectors);
        const std::uint32_t perSector = sectorSize_ / 4;

        // Header fields: the table's sector count at 44, the first directory sector at 48, the
        // first mini table sector at 60, and the index chain's start at 68 with its length at 72.
        const std::uint32_t fatCount = Get32(header + 44);
        const std::uint32_t firstDir = Get32(header + 48);
        const std::uint32_t firstMiniFat = Get32(header + 60);
        const std::uint32_t difatCount = Get32(header + 72);
        std::uint32_t difatNext = Get32(header + 68);
        // Neither count can exceed the sectors the file has; this check also keeps the reserve
        // below from being inflated by a damaged header.
        if (fatCount > sectorCount_)
            Corrupt(QCoreApplication::translate("Zarvello", "The allocation table is larger than the file"));
        if (difatCount > sectorCount_)
            Corrupt(QCoreApplication::translate("Zarvello",
                                                "The allocation table index is larger than the file"));

        // Marks every sector as free, used by a chain, or part of the table or its index. That is
        // how WalkChain recognises sharing and tables.
        claimed_.assign(sectorCount_, kClaimFree);
        std::vector<std::uint32_t> fatSectors;
        fatSectors.reserve(fatCount);
        // The header's 109 slots are read first; only a table of more sectors needs index sectors.
        for (std::uint32_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(Get32(header + 76 + 4 * i));
        std::vector<std::uint8_t> sector(sectorSize_);
        // Each index sector holds perSector - 1 table sector numbers and, in its last slot, the
        // next index sector. For example, with 512-byte sectors (127 per index sector), 300 table
        // sectors take 109 numbers from the header and 191 from two index sectors.
        for (std::uint32_t n = 0; fatSectors.size() < fatCount; ++n) {
            // Running out of either the declared index count or the file ends the open as corrupt,
            // instead of reading past either one.
            if (n >= difatCount || difatNext >= sectorCount_)
                Corrupt(QCoreApplication::translate("Zarvello", "The allocation table index is cut short"));
            if (claimed_[difatNext] != kClaimFree)
                Corrupt(
                    QCoreApplication::translate("Zarvello", "The allocation table index loops at sector %1")
                        .arg(difatNext));
            // Claimed as table, so that no stream chain may later run through an index sector.
            claimed_[difatNext] = kClaimTable;
            ReadSector(difatNext, sector.data());
            for (std::uint32_t i = 0; i + 1 < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(Get32(sector.data() + 4 * i));
            difatNext = Get32(sector.data() + 4 * (perSector - 1));
        }
        // Each table sector holds perSector entries: 128 in version 3 and 1024 in version 4.
        fat_.resize(std::size_t(fatCount) * perSector);
        for (std::uint32_t i = 0; i < fatCount; ++i) {
            const std::uint32_t s = fatSectors[i];
            if (s >= sectorCount_)
                Corrupt(
                    QCoreApplication::translate(
                        "Zarvello", "An allocation table sector lies beyond the end of the file (sector %1)")
                        .arg(s));
            // A sector that is listed twice, or that already belongs to the index, would be read
            // as two different parts of the table.
            if (claimed_[s] != kClaimFree)
                Corrupt(QCoreApplication::translate("Zarvello", "Allocation table sector %1 is listed twice")
                            .arg(s));
            claimed_[s] = kClaimTable;
            ReadSector(s, sector.data());
            for (std::uint32_t k = 0; k < perSector; ++k)
                fat_[std::size_t(i) * perSector + k] = Get32(sector.data() + 4 * k);
        }

        // Directory.
        const std::vector<std::uint32_t> dirChain =
            WalkChain(firstDir, QCoreApplication::translate("Zarvello", "the directory"));
        // An empty chain means the header's first directory sector is end-of-chain.
        if (dirChain.empty())
            Corrupt(QCoreApplication::translate("Zarvello", "The compound file has no directory"));
        // 4 entries per 512-byte sector or 32 per 4096-byte sector. The total must stay below
        // kNoStream so that every id fits in a 32-bit link.
        const std::uint64_t entryCount64 = std::uint64_t(dirChain.size()) * (sectorSize_ / kDirEntrySize);
        if (entryCount64 >= kNoStream)
            Corrupt(QCoreApplication::translate("Zarvello", "The directory is too large"));
        const auto entryCount = static_cast<std::uint32_t>(entryCount64);
        // Entry k of directory sector i lands at index i * entries-per-sector + k, so ids match
        // the links stored in the file.
        nodes_.resize(entryCount);
        std::vector<std::uint8_t> dir(sectorSize_);
        for (std::size_t i = 0; i < dirChain.size(); ++i) {
            ReadSector(dirChain[i], dir.data());
            for (std::uint32_t k = 0; k < sectorSize_ / kDirEntrySize; ++k)
                ParseEntry(dir.data() + k * kDirEntrySize, nodes_[i * (sectorSize_ / kDirEntrySize) + k]);
        }
        // Entry 0 must be the root; every walk and every storage lookup starts there.
        TReadNode& root = nodes_[0];
        if (root.Type != kTypeRoot)
            Corrupt(QCoreApplication::translate("Zarvello", "The first directory entry is not the root"));

        // Mini stream and its allocation table.
        if (firstMiniFat != kEndOfChain) {
            // The mini table's sectors are claimed like a stream's, so no stream can share them.
            const auto chain =
                WalkChain(firstMiniFat, QCoreApplication::translate("Zarvello", "the mini allocation table"));
            miniFat_.resize(chain.size() * perSector);
            for (std::size_t i = 0; i < chain.size(); ++i) {
                ReadSector(chain[i], sector.data());
                for (std::uint32_t k = 0; k < perSector; ++k)
                    miniFat_[i * perSector + k] = Get32(sector.data() + 4 * k);
            }
        }
        // The root's size is the mini stream's size, and its chain is made of regular sectors;
        // with size 0 there is no mini stream, and any small stream of non-zero size is later
        // reported as running beyond it.
        if (root.Size > 0) {
            miniChain_ = WalkChain(root.Start, QCoreApplication::translate("Zarvello", "the mini stream"));
            if (root.Size > std::uint64_t(miniChain_.size()) * sectorSize_)
                Corrupt(QCoreApplication::translate("Zarvello",
                                                    "The mini stream is larger than its sector chain"));
            // Rounded up to whole mini sectors; a root size of 200 gives 4 mini sectors.
            miniSectorCount_ =
                static_cast<std::uint32_t>((root.Size + kMiniSectorSize - 1) / kMiniSectorSize);
            miniClaimed_.assign(miniSectorCount_, 0);
        }

        // Runs last, because CheckStream needs the walked tables, miniChain_ and the mini sector
        // count.
        WalkTree();
    }

    void ParseEntry(const std::uint8_t* p, TReadNode& node) {
        // An unused entry stops here with its default fields; WalkTree rejects any link that
        // reaches it.
        node.Type = p[66];
        if (node.Type == kTypeUnused)
            return;
        // The byte count includes the terminating NUL, and the 64-byte name field holds at most 32
        // UTF-16 units.
        const std::uint16_t nameBytes = Get16(p + 64);
        if (nameBytes > 64 || nameBytes % 2 != 0)
            Corrupt(QCoreApplication::translate("Zarvello", "A directory entry has a name of wrong length"));
        // For example, 12 name bytes give 5 units, with the sixth being the terminator.
        const int units = nameBytes >= 2 ? nameBytes / 2 - 1 : 0;
        QString name;
        name.reserve(units);
        for (int i = 0; i < units; ++i) {
            const char16_t c = Get16(p + 2 * i);
            // Parsing stops at the first NUL, so a length field that is too large cannot pull
            // stray units into the name.
            if (c == 0)
                break;
            name.append(QChar(c));
        }
        node.Name = name;
        // The links are taken as stored; WalkTree checks each one that is followed.
        node.Left = Get32(p + 68);
        node.Right = Get32(p + 72);
        node.Child = Get32(p + 76);
        node.Start = Get32(p + 116);
        node.Size = Get32(p + 120);
        // Version 3 files keep only 32 bits of size; some writers leave garbage in the high half.
        if (version_ == 4)
            node.Size |= std::uint64_t(Get32(p + 124)) << 32;
    }

    // Walks the storages and their sibling trees with explicit stacks; every entry may be reached
    // once only, which also ends loops in the directory.
    void WalkTree() {
        // Each storage's sibling tree is walked to collect its children, and child storages are
        // queued for the same treatment. Entries never reached keep an empty Key and are not
        // checked.
        const auto count = static_cast<std::uint32_t>(nodes_.size());
        std::vector<std::uint8_t> visited(count, 0);
        visited[0] = 1;
        std::vector<std::uint32_t> storages{0};
        std::vector<std::uint32_t> siblings;
        while (!storages.empty()) {
            const std::uint32_t parent = storages.back();
            storages.pop_back();
            std::vector<std::uint32_t> kids;
            // Each storage's collection starts from its Child link; every entry found pushes both
            // of its sibling links in turn.
            siblings.assign(1, nodes_[parent].Child);
            while (!siblings.empty()) {
                const std::uint32_t id = siblings.back();
                siblings.pop_back();
                if (id == kNoStream)
                    continue;
                // The order of checks produces a distinct message for a link out of range, a
                // second reference, an unused entry, and an empty name.
                if (id >= count)
                    Corrupt(QCoreApplication::translate(
                                "Zarvello", "A directory entry refers to entry %1, which does not exist")
                                .arg(id));
                if (visited[id])
                    Corrupt(QCoreApplication::translate("Zarvello",
                                                        "Directory entry %1 is referred to more than once")
                                .arg(id));
                visited[id] = 1;
                TReadNode& node = nodes_[id];
                if (node.Type != kTypeStorage && node.Type != kTypeStream)
                    Corrupt(QCoreApplication::translate(
                                "Zarvello", "A directory entry refers to entry %1, which is not in use")
                                .arg(id));
                if (node.Name.isEmpty())
                    Corrupt(
                        QCoreApplication::translate("Zarvello", "Directory entry %1 has no name").arg(id));
                // Computed here, once an entry is known to be reachable and named, for the sort,
                // the duplicate check and Find.
                node.Key = NameKey(node.Name);
                kids.push_back(id);
                // Right is pushed before Left so that Left is popped first; the order is
                // irrelevant to the result, since the children are sorted afterwards.
                siblings.push_back(node.Right);
                siblings.push_back(node.Left);
                if (node.Type == kTypeStorage) {
                    storages.push_back(id);
                } else {
                    CheckStream(node);
                }
            }
            // The stored tree's own order is not trusted. The children are sorted by key, and any
            // two neighbours with equal keys mean a name that occurs twice, ignoring case.
            std::sort(kids.begin(), kids.end(), [this](std::uint32_t a, std::uint32_t b) {
                return KeyLess(nodes_[a].Key, nodes_[b].Key);
            });
            for (std::size_t i = 1; i < kids.size(); ++i)
                if (nodes_[kids[i - 1]].Key == nodes_[kids[i]].Key)
                    Corrupt(
                        QCoreApplication::translate("Zarvello", "The name \"%1\" occurs twice in one storage")
                            .arg(nodes_[kids[i]].Name));
            // Children stays sorted with KeyLess, which is the order Find's binary search and
            // TReadEnum rely on.
            nodes_[parent].Children = std::move(kids);
        }
    }

    // A zero-size stream keeps an empty Chain and Mini set to false; nothing reads its chain,
    // because TReadStream::Read then reads 0 bytes.
    void CheckStream(TReadNode& node) {
        if (node.Size == 0)
            return;
        // Named as the chain messages name it: "the sector chain of stream "Image"".
        const QString what = QCoreApplication::translate("Zarvello", "stream \"%1\"").arg(node.Name);
        // The size alone decides where the bytes live: below 4096 they are in the mini stream,
        // otherwise in regular sectors.
        if (node.Size < kMiniStreamCutoff) {
            node.Mini = true;
            node.Chain = WalkMiniChain(node.Start, what);
            if (node.Size > std::uint64_t(node.Chain.size()) * kMiniSectorSize)
                Corrupt(QCoreApplication::translate("Zarvello",
                                                    "The stream \"%1\" is larger than its sector chain")
                            .arg(node.Name));
        } else {
            // Checked before walking, so an impossible size is reported as such rather than as a
            // short chain.
            if (node.Size > std::uint64_t(sectorCount_) * sectorSize_)
                Corrupt(QCoreApplication::translate("Zarvello", "The stream \"%1\" is larger than the file")
                            .arg(node.Name));
            node.Chain = WalkChain(node.Start, what);
            if (node.Size > std::uint64_t(node.Chain.size()) * sectorSize_)
                Corrupt(QCoreApplication::translate("Zarvello",
                                                    "The stream \"%1\" is larger than its sector chain")
                            .arg(node.Name));
        }
    }

    // States stored in claimed_; mini sectors need only the used and free marks.
    static constexpr std::uint8_t kClaimFree = 0;
    static constexpr std::uint8_t kClaimUsed = 1;
    static constexpr std::uint8_t kClaimTable = 2;

    std::unique_ptr<TByteSource> source_;
    // Replaced by Load from the header before anything reads a sector.
    std::uint32_t sectorSize_ = 512;
    std::uint16_t version_ = 3;
    std::uint32_t sectorCount_ = 0;
    std::uint32_t miniSectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    // The regular sectors that make up the mini stream, indexed by mini byte position /
    // sectorSize_.
    std::vector<std::uint32_t> miniChain_;
    std::vector<std::uint8_t> claimed_;
    std::vector<std::uint8_t> miniClaimed_;
    std::vector<TReadNode> nodes_;
};

// Holds a share of the document, so the node_ reference stays valid; nodes_ is never resized after
// Load. The position is per stream object.
class TReadStream final : public IStream {
  public:
    TReadStream(std::shared_ptr<const TReadDocument> doc, std::uint32_t id)
        : doc_(std::move(doc)), node_(doc_->Node(id)) {}
    virtual ~TReadStream() = default;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return QueryInterfaceOf<IStream>(this, riid, ppv, {IID_ISequentialStream, IID_IStream});
    }
    ZV_COM_REFCOUNT_METHODS

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        // Reads are clipped to the stream's size. For example, with size 100, pos 90 and cb 20, 10
        // bytes are read and S_FALSE is returned.
        const std::uint64_t left = pos_ < node_.Size ? node_.Size - pos_ : 0;
        const auto n = static_cast<ULONG>(std::min<std::uint64_t>(cb, left));
        if (pcbRead)
            *pcbRead = 0;
        // On a read fault pos_ stays where it was, and *pcbRead stays 0.
        if (n > 0 && !doc_->ReadStream(node_, pos_, static_cast<std::uint8_t*>(pv), n))
            return STG_E_READFAULT;
        pos_ += n;
        if (pcbRead)
            *pcbRead = n;
        return n < cb ? S_FALSE : S_OK;
    }
    HRESULT Write(const void*, ULONG, ULONG* written) override {
        if (written)
            *written = 0;
        return STG_E_ACCESSDENIED;
    }
    // The position may go past the end, and a Read there returns 0 bytes with S_FALSE; only a
    // result below zero is refused.
    HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override {
        std::int64_t base = 0;
        switch (origin) {
        case STREAM_SEEK_SET:
            base = 0;
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<std::int64_t>(pos_);
            break;
        case STREAM_SEEK_END:
            base = static_cast<std::int64_t>(node_.Size);
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        if (move < 0 && -move > base)
            return STG_E_INVALIDFUNCTION;
        pos_ = static_cast<std::uint64_t>(base + move);
        if (newPosition)
            *newPosition = pos_;
        return S_OK;
    }
    HRESULT SetSize(std::uint64_t) override { return STG_E_ACCESSDENIED; }
    // Only the size and type are filled in; any other STATSTG fields are left as the caller passed
    // them.
    HRESULT Stat(STATSTG* stat, DWORD) override {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        stat->cbSize = node_.Size;
        stat->type = STGTY_STREAM;
        return S_OK;
    }

  private:
    std::shared_ptr<const TReadDocument> doc_;
    const TReadNode& node_;
    std::uint64_t pos_ = 0;
};

// Walks the storage's Children in name order, one per Next call; storages report size 0.
class TReadEnum final : public IEnumElements {
  public:
    TReadEnum(std::shared_ptr<const TReadDocument> doc, std::uint32_t id) : doc_(std::move(doc)), id_(id) {}
    virtual ~TReadEnum() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return QueryInterfaceOf<IEnumElements>(this, riid, ppv, {IID_IEnumElements});
    }
    ZV_COM_REFCOUNT_METHODS

    HRESULT Next(TStorageElement& element) override {
        const auto& kids = doc_->Node(id_).Children;
        if (next_ >= kids.size())
            return S_FALSE;
        const TReadNode& node = doc_->Node(kids[next_++]);
        element.Name = node.Name;
        element.Type = node.Type == kTypeStorage ? STGTY_STORAGE : STGTY_STREAM;
        element.Size = node.Type == kTypeStream ? node.Size : 0;
        return S_OK;
    }

  private:
    std::shared_ptr<const TReadDocument> doc_;
    std::uint32_t id_;
    std::size_t next_ = 0;
};

class TReadStorage final : public IStorage {
  public:
    TReadStorage(std::shared_ptr<const TReadDocument> doc, std::uint32_t id)
        : doc_(std::move(doc)), id_(id) {}
    virtual ~TReadStorage() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return QueryInterfaceOf<IStorage>(this, riid, ppv, {IID_IStorage});
    }
    ZV_COM_REFCOUNT_METHODS

    HRESULT CreateStream(const QString&, DWORD, ComPtr<IStream>&) override { return STG_E_ACCESSDENIED; }
    HRESULT CreateStorage(const QString&, DWORD, ComPtr<IStorage>&) override { return STG_E_ACCESSDENIED; }
    // Any bit of STGM_WRITE | 0x2 in the mode is refused. The name is matched ignoring case, and
    // an element of the wrong kind is reported as not found.
    HRESULT OpenStream(const QString& name, DWORD mode, ComPtr<IStream>& stream) override {
        stream.Reset();
        if (mode & (STGM_WRITE | 0x2))
            return STG_E_ACCESSDENIED;
        const std::uint32_t id = doc_->Find(id_, name);
        if (id == kNoStream || doc_->Node(id).Type != kTypeStream)
            return STG_E_FILENOTFOUND;
        stream = ComPtr<IStream>(new TReadStream(doc_, id));
        return S_OK;
    }
    // The same rules as OpenStream, for a child storage; the new object shares the same document.
    HRESULT OpenStorage(const QString& name, DWORD mode, ComPtr<IStorage>& storage) override {
        storage.Reset();
        if (mode & (STGM_WRITE | 0x2))
            return STG_E_ACCESSDENIED;
        const std::uint32_t id = doc_->Find(id_, name);
        if (id == kNoStream || doc_->Node(id).Type != kTypeStorage)
            return STG_E_FILENOTFOUND;
        storage = ComPtr<IStorage>(new TReadStorage(doc_, id));
        return S_OK;
    }
    // Each call returns a new enumerator that starts again at the first child.
    HRESULT EnumElements(ComPtr<IEnumElements>& elements) override {
        elements = ComPtr<IEnumElements>(new TReadEnum(doc_, id_));
        return S_OK;
    }
    // Nothing is ever changed on the read side, so there is nothing to commit.
    HRESULT Commit() override { return S_OK; }

  private:
    std::shared_ptr<const TReadDocument> doc_;
    std::uint32_t id_;
};

// The whole structure is read and checked here, at open. Storages and streams made later only copy
// bytes, so after a successful open the only failure left is a read fault. On failure root stays
// as the caller left it.
HRESULT OpenSource(std::unique_ptr<TByteSource> source, ComPtr<IStorage>& root, QString* detail) {
    try {
        auto doc = std::make_shared<const TReadDocument>(std::move(source));
        root = ComPtr<IStorage>(new TReadStorage(std::move(doc), 0));
        return S_OK;
    } catch (const TCfbFailure& failure) {
        SetDetail(detail, failure.Detail);
        return failure.Code;
    } catch (const std::bad_alloc&) {
        SetDetail(detail,
                  QCoreApplication::translate("Zarvello", "Not enough memory to open the compound file"));
        return STG_E_INSUFFICIENTMEMORY;
    }
}

// ------------------------------------------------------------------------------------------------
// Writing

struct TWriteNode {
    // Data holds a stream's bytes until Spill moves them to the file. Index is kept in step with
    // Children by TWriteStorage::Add.
    QString Name;
    QString Key; // NameKey(Name)
    bool IsStorage = false;
    std::vector<std::shared_ptr<TWriteNode>> Children;
    QHash<QString, std::size_t> Index; // upper-cased name -> position in Children
    std::vector<std::uint8_t> Data;
    // A large stream is moved to the file as soon as its writer lets go of it (see Spill).
    bool Spilled = false;
    std::uint32_t SpillStart = 0;
    std::uint64_t SpillSize = 0;
    // After a spill Data is emptied, so the size comes from SpillSize instead.
    std::uint64_t Size() const { return Spilled ? SpillSize : Data.size(); }
};

// Writes a file through a buffer, remembering the first failure.
class TFileWriter {
  public:
    // Writes go in order at the descriptor's current offset, through a 1 MiB buffer.
    explicit TFileWriter(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
    // A block at least as large as the buffer is written directly after flushing, instead of being
    // copied into the buffer.
    void Put(const std::uint8_t* p, std::size_t n) {
        if (n >= kBufferSize) {
            Flush();
            WriteAll(p, n);
            return;
        }
        if (buffer_.size() + n > kBufferSize)
            Flush();
        buffer_.insert(buffer_.end(), p, p + n);
    }
    // Writes n zero bytes in 512-byte pieces, which is how sector and mini sector padding is
    // produced.
    void Zeros(std::size_t n) {
        static const std::uint8_t zeros[512] = {};
        while (n > 0) {
            const std::size_t k = std::min(n, sizeof zeros);
            Put(zeros, k);
            n -= k;
        }
    }
    void Flush() {
        WriteAll(buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    // The errno of the first failed write, or 0 when all writes succeeded.
    int Error() const { return error_; }

  private:
    // Once an error is recorded, further writes do nothing, so the first failure is the one
    // reported.
    void WriteAll(const std::uint8_t* p, std::size_t n) {
        while (n > 0 && error_ == 0) {
            const ssize_t w = ::write(fd_, p, n);
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                error_ = errno;
                return;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
    }
    static constexpr std::size_t kBufferSize = 1 << 20;
    int fd_;
    int error_ = 0;
    std::vector<std::uint8_t> buffer_;
};

// The file a path finally names, with every symbolic link on the way followed (a relative one from
// its own folder): saving through a link replaces the file it points to and keeps the link. An
// empty result means the links go round in a loop.
QString FollowLinks(const QString& path) {
    // Starts from an absolute path, so that relative link targets can be resolved against a known
    // folder.
    QString current = QFileInfo(path).absoluteFilePath();
    // A chain of 40 links is treated as a loop.
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray native = QFile::encodeName(current);
        struct stat st {};
        // A path that does not exist is returned as it is, so saving to a new file works.
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(native.constData(), target, sizeof target);
        // A target that fills the whole buffer may have been cut, so it is not followed.
        if (n <= 0 || std::size_t(n) >= sizeof target)
            return current;
        const QString next = QFile::decodeName(QByteArray(target, qsizetype(n)));
        // A relative target is taken from the link's own folder, for example "a/link" -> "b" gives
        // "a/b".
        current =
            QDir::isAbsolutePath(next) ? next : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
    }
    return {};
}

// Saves write into a hidden file beside the target named after it, then rename it over the target.
QByteArray TempPrefix(const QString& fileName) {
    // For example, "Plan.dwg" gives ".Plan.dwg.saving-", followed by mkstemp's six characters.
    return "." + QFile::encodeName(fileName) + ".saving-";
}

// Removes what saves of the same file killed earlier left in dir: our own pattern, a regular file
// of this user, made before startedAt, and not held by a save that is still running (every save
// holds a lock on its file while it writes).
void RemoveStaleTemps(const QString& dir, const QString& fileName, const timespec& startedAt) {
    // Only names made of the prefix plus exactly six characters count, so other files in the
    // folder are never touched.
    const QByteArray prefix = TempPrefix(fileName);
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray native = QFile::encodeName(name);
        // mkstemp's six characters follow the prefix.
        if (!native.startsWith(prefix) || native.size() != prefix.size() + 6)
            continue;
        const QByteArray path = QFile::encodeName(dir) + '/' + native;
        // O_NOFOLLOW skips links, and O_NONBLOCK keeps a FIFO with a matching name from blocking
        // the open.
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // The modification time must be older than the start of this save, so files created since
        // are spared. The non-blocking lock succeeds only when no running save holds that file's
        // lock.
        const bool stale =
            ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mtim.tv_sec < startedAt.tv_sec ||
             (st.st_mtim.tv_sec == startedAt.tv_sec && st.st_mtim.tv_nsec < startedAt.tv_nsec)) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Unlinking while the lock is held means no other save can start using this file in
        // between.
        if (stale)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Used in this order: Begin makes and locks the temporary file, streams and storages fill the node
// tree, Spill moves large streams out early, and Commit writes the rest and renames. Without a
// successful Commit, the destructor removes the temporary file.
class TWriteDocument {
  public:
    TWriteDocument(QString target, int version) : target_(std::move(target)), version_(version) {
        root_ = std::make_shared<TWriteNode>();
        // The root entry's fixed name, written as the first directory entry.
        root_->Name = QStringLiteral("Root Entry");
        root_->IsStorage = true;
    }
    // The temporary file is unlinked only if Commit did not rename it; the target's descriptor is
    // closed in either case, which releases its lock.
    ~TWriteDocument() {
        if (tempFd_ >= 0) {
            ::close(tempFd_);
            if (!committed_)
                ::unlink(tempPath_.c_str());
        }
        if (targetFd_ >= 0)
            ::close(targetFd_);
    }

    // Checks the path, locks the existing target, makes and locks a temporary file beside it, and
    // then clears leftovers of killed saves. Failures return a result code, with a sentence in
    // detail.
    HRESULT Begin(QString* detail) {
        // Taken before the temporary file is made, so this save's own file is never older than the
        // cut-off RemoveStaleTemps uses.
        timespec startedAt{};
        ::clock_gettime(CLOCK_REALTIME, &startedAt);
        // The link chain is resolved first, so the temporary file lies in the real file's folder
        // and the rename replaces the real file.
        const QString real = FollowLinks(target_);
        if (real.isEmpty()) {
            SetDetail(detail,
                      QCoreApplication::translate("Zarvello", "The symbolic links of \"%1\" form a loop")
                          .arg(target_));
            return STG_E_PATHNOTFOUND;
        }
        const QFileInfo info(real);
        const QByteArray dir = QFile::encodeName(info.absolutePath());
        if (!QFileInfo(info.absolutePath()).isDir()) {
            SetDetail(
                detail,
                QCoreApplication::translate("Zarvello", "The folder of \"%1\" does not exist").arg(target_));
            return STG_E_PATHNOTFOUND;
        }
        const QByteArray target = QFile::encodeName(info.absoluteFilePath());
        targetPath_ = target.toStdString();
        // Someone holding the current file keeps us from replacing it.
        targetFd_ = ::open(targetPath_.c_str(), O_RDONLY | O_CLOEXEC);
        // A target that does not exist yet leaves targetFd_ at -1 and is not an error. An existing
        // target locked by an open reader or another save is reported as in use.
        if (targetFd_ >= 0 && ::flock(targetFd_, LOCK_EX | LOCK_NB) != 0) {
            SetDetail(detail, QCoreApplication::translate("Zarvello", "\"%1\" is in use").arg(target_));
            return STG_E_SHAREVIOLATION;
        }
        // A hidden sibling in the same folder keeps the later rename within one file system.
        std::string temp = dir.toStdString() + "/" + TempPrefix(info.fileName()).toStdString() + "XXXXXX";
        tempFd_ = ::mkstemp(temp.data());
        if (tempFd_ < 0) {
            SetDetail(detail,
                      QCoreApplication::translate("Zarvello", "Cannot write in the folder of \"%1\": %2")
                          .arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
            // A full disk is reported separately; any other failure to create the file is reported
            // as access denied.
            return errno == ENOSPC ? STG_E_MEDIUMFULL : STG_E_ACCESSDENIED;
        }
        // The temporary file is locked at once, so that the RemoveStaleTemps of other saves leave
        // it alone.
        tempPath_ = temp;
        ::fcntl(tempFd_, F_SETFD, FD_CLOEXEC);
        ::flock(tempFd_, LOCK_EX | LOCK_NB);
        // Runs after this save's own file is locked, so only files of saves that are no longer
        // running can be removed.
        RemoveStaleTemps(info.absolutePath(), info.fileName(), startedAt);
        return S_OK;
    }

    const std::shared_ptr<TWriteNode>& Root() const { return root_; }
    bool Committed() const { return committed_; }
    // 512-byte sectors for version 3 and 4096-byte sectors for version 4, matching the header's
    // shift.
    std::uint32_t SectorSize() const { return version_ == 4 ? 4096 : 512; }

    // Writes a finished large stream into its final sectors at once, so that a save keeps one
    // picture's bytes in memory at a time instead of the whole file's. The streams spilled so far
    // take the first sectors after the header; Commit lays out everything else behind them.
    void Spill(TWriteNode& node) {
        // Streams below the mini cutoff go into the mini stream and are never spilled. After one
        // failed spill, no further spills are tried.
        if (committed_ || tempFd_ < 0 || spillError_ || node.Spilled || node.Data.size() < kMiniStreamCutoff)
            return;
        const std::uint32_t ssz = SectorSize();
        // For example, 10000 bytes with 512-byte sectors take 20 sectors, the last one partly
        // filled.
        const std::uint64_t sectors = (node.Data.size() + ssz - 1) / ssz;
        // Keeps the spilled region well below the special sector values and leaves room for what
        // WriteAll lays out behind it.
        if (spilledSectors_ + sectors >= kMaxRegSect / 2)
            return;
        // Sector s starts at (s + 1) * sector size because of the header, so spilled streams fill
        // sectors 0, 1, 2 and so on, in the order they were released.
        std::uint64_t offset = (std::uint64_t(spilledSectors_) + 1) * ssz;
        const std::uint8_t* p = node.Data.data();
        std::size_t left = node.Data.size();
        while (left > 0) {
            const ssize_t w = ::pwrite(tempFd_, p, left, static_cast<off_t>(offset));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                // Kept in memory; Commit tries again and reports what fails.
                spillError_ = errno;
                return;
            }
            p += w;
            left -= static_cast<std::size_t>(w);
            offset += static_cast<std::uint64_t>(w);
        }
        // SpillStart is the stream's first sector. WriteAll chains it over the spilled sectors
        // without rewriting its bytes.
        node.Spilled = true;
        node.SpillStart = spilledSectors_;
        node.SpillSize = node.Data.size();
        spilledSectors_ += static_cast<std::uint32_t>(sectors);
        // Swapping with an empty vector releases the memory itself, not just the contents.
        std::vector<std::uint8_t>().swap(node.Data);
    }

    // WriteAll must succeed before the permissions, sync and rename. Any failure returns before
    // the rename, so the target file is left unchanged.
    HRESULT Commit() {
        if (committed_ || tempFd_ < 0)
            return STG_E_ACCESSDENIED;
        if (HRESULT hr = WriteAll(); FAILED(hr))
            return hr;
        // Keep the permissions of the file we replace; a new file gets the usual ones.
        struct stat st {};
        // 0666 is used when there is no existing target; for an existing one, its permission bits
        // are kept.
        mode_t mode = 0666;
        if (targetFd_ >= 0 && ::fstat(targetFd_, &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            // umask can only be read by setting it, so it is set to 0 and restored at once.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode &= ~mask;
        }
        ::fchmod(tempFd_, mode);
        // The data is synced before the rename, so the new name never points at a file whose bytes
        // are still only in memory.
        if (::fsync(tempFd_) != 0)
            return errno == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
        // rename replaces the target in one step: readers see either the old file or the new one.
        if (::rename(tempPath_.c_str(), targetPath_.c_str()) != 0)
            return STG_E_WRITEFAULT;
        // Set before the folder sync, so a failure there does not make the destructor unlink
        // anything; the file has already been replaced.
        committed_ = true;
        // targetPath_ is absolute, so the folder part, with its trailing slash, is never empty.
        const std::string dir = targetPath_.substr(0, targetPath_.find_last_of('/') + 1);
        const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            const int rc = ::fsync(dirFd);
            ::close(dirFd);
            // An EINVAL from the folder's fsync is not counted as a failure.
            if (rc != 0 && errno != EINVAL)
                return STG_E_WRITEFAULT;
        }
        return S_OK;
    }

  private:
    // One directory entry to write, in the same order as the ids in the file. Start and Size are
    // set only for streams and the root.
    struct TEntry {
        TWriteNode* Node;
        std::uint32_t Left = kNoStream, Right = kNoStream, Child = kNoStream;
        std::uint8_t Color = 1; // black
        std::uint32_t Start = kEndOfChain;
        std::uint64_t Size = 0;
    };

    // Lays the children of a storage out as a balanced tree in name order; the deepest level is red
    // when the tree is not full, which keeps every path's count of black entries the same.
    static std::uint32_t BuildTree(std::vector<TEntry>& entries, const std::vector<std::uint32_t>& ids) {
        // Example with five ids a to e: c is the top at depth 0, b and e at depth 1, a and d at
        // depth 2. Five is not 2^3 - 1, so a and d are red and the rest black; with three ids, all
        // are black.
        if (ids.empty())
            return kNoStream;
        struct TRange {
            std::size_t Lo, Hi;
            std::uint32_t* Slot;
            int Depth;
        };
        std::uint32_t top = kNoStream;
        std::vector<std::pair<std::uint32_t, int>> depths;
        std::vector<TRange> work{{0, ids.size(), &top, 0}};
        int maxDepth = 0;
        while (!work.empty()) {
            const TRange r = work.back();
            work.pop_back();
            if (r.Lo >= r.Hi)
                continue;
            // Taking the midpoint splits the range into halves that differ by at most one, so all
            // leaves lie on the last two levels.
            const std::size_t mid = r.Lo + (r.Hi - r.Lo) / 2;
            const std::uint32_t id = ids[mid];
            *r.Slot = id;
            depths.emplace_back(id, r.Depth);
            maxDepth = std::max(maxDepth, r.Depth);
            // Each pushed range carries the link to fill, so the tree is built without recursion.
            work.push_back({r.Lo, mid, &entries[id].Left, r.Depth + 1});
            work.push_back({mid + 1, r.Hi, &entries[id].Right, r.Depth + 1});
        }
        // The tree is full when the id count is 2^(maxDepth + 1) - 1; only then is the deepest
        // level kept black.
        const bool full = ids.size() + 1 == (std::size_t(1) << (maxDepth + 1));
        for (const auto& [id, depth] : depths)
            entries[id].Color = (!full && depth == maxDepth) ? 0 : 1;
        return top;
    }

    // Lays out every sector, builds the allocation table, the mini table, the directory and the
    // index, and writes them behind the spilled streams. The header is written last, at offset 0.
    HRESULT WriteAll() {
        const std::uint32_t ssz = SectorSize();
        const std::uint32_t perSector = ssz / 4;
        auto sectorsFor = [ssz](std::uint64_t bytes) {
            return static_cast<std::uint32_t>((bytes + ssz - 1) / ssz);
        };

        // Directory entries: the root first, then the children of each storage in name order.
        std::vector<TEntry> entries;
        // The root is entry 0; each storage's children are appended in name order as the loop
        // reaches it, so the list grows while it is walked.
        entries.push_back({root_.get()});
        for (std::size_t i = 0; i < entries.size(); ++i) {
            TWriteNode* node = entries[i].Node;
            if (!node->IsStorage)
                continue;
            std::vector<TWriteNode*> kids;
            kids.reserve(node->Children.size());
            for (const auto& c : node->Children)
                kids.push_back(c.get());
            std::sort(kids.begin(), kids.end(),
                      [](const TWriteNode* a, const TWriteNode* b) { return KeyLess(a->Key, b->Key); });
            std::vector<std::uint32_t> ids;
            ids.reserve(kids.size());
            for (TWriteNode* k : kids) {
                ids.push_back(static_cast<std::uint32_t>(entries.size()));
                entries.push_back({k});
            }
            // The links of each storage's children point only into that storage's own range of
            // ids.
            entries[i].Child = BuildTree(entries, ids);
        }

        // Sectors: large streams, then the mini stream, its table, the directory, the allocation
        // table and its index.
        std::uint32_t next = spilledSectors_;
        // Layout order: spilled streams, the other large streams, the mini stream, the mini table,
        // the directory, the allocation table and its index.
        std::uint32_t miniSectors = 0;
        // The write loops below visit entries in this same order, so each stream's bytes land in
        // the sectors assigned here.
        for (auto& e : entries) {
            if (e.Node->IsStorage || e.Node->Size() == 0)
                continue;
            e.Size = e.Node->Size();
            if (e.Node->Spilled) {
                e.Start = e.Node->SpillStart;
            } else if (e.Size >= kMiniStreamCutoff) {
                e.Start = next;
                next += sectorsFor(e.Size);
            } else {
                e.Start = miniSectors;
                miniSectors += static_cast<std::uint32_t>((e.Size + kMiniSectorSize - 1) / kMiniSectorSize);
            }
        }
        // The mini stream is whole 64-byte mini sectors, which makes it the root's size as
        // written.
        const std::uint64_t miniBytes = std::uint64_t(miniSectors) * kMiniSectorSize;
        const std::uint32_t miniStart = miniBytes ? next : kEndOfChain;
        next += sectorsFor(miniBytes);
        const std::uint32_t miniFatStart = miniSectors ? next : kEndOfChain;
        // 4 bytes per mini sector; for example, 100 mini sectors need 400 bytes, which is one
        // 512-byte sector.
        const std::uint32_t miniFatCount = sectorsFor(std::uint64_t(miniSectors) * 4);
        next += miniFatCount;
        const std::uint32_t dirStart = next;
        // For example, 10 entries at 128 bytes each need 1280 bytes, which is three 512-byte
        // sectors.
        const std::uint32_t dirCount = sectorsFor(std::uint64_t(entries.size()) * kDirEntrySize);
        next += dirCount;
        std::uint32_t fatCount = 0, difatCount = 0;
        // The table must also count its own sectors and the index's, so the counts are raised
        // until they stop changing. With 128 entries per sector and next = 128, fatCount goes 1,
        // then 2, and stays at 2.
        for (;;) {
            const std::uint32_t f = static_cast<std::uint32_t>(
                (std::uint64_t(next) + fatCount + difatCount + perSector - 1) / perSector);
            const std::uint32_t d =
                f > kHeaderDifatEntries ? (f - kHeaderDifatEntries + perSector - 2) / (perSector - 1) : 0;
            if (f == fatCount && d == difatCount)
                break;
            fatCount = f;
            difatCount = d;
        }
        const std::uint32_t fatStart = next;
        const std::uint32_t difatStart = next + fatCount;
        const std::uint32_t total = difatStart + difatCount;
        // The root entry carries the mini stream's start and size.
        entries[0].Start = miniStart;
        entries[0].Size = miniBytes;

        std::vector<std::uint32_t> fat(std::size_t(fatCount) * perSector, kFreeSect);
        // Links count consecutive sectors from start into one chain, with the last one ending the
        // chain; a count of 0 writes nothing.
        auto chain = [&fat](std::uint32_t start, std::uint32_t count) {
            for (std::uint32_t i = 0; i < count; ++i)
                fat[start + i] = i + 1 < count ? start + i + 1 : kEndOfChain;
        };
        // Spilled streams are chained here too, since they occupy the first sectors.
        for (const auto& e : entries)
            if (!e.Node->IsStorage && e.Size >= kMiniStreamCutoff)
                chain(e.Start, sectorsFor(e.Size));
        if (miniBytes)
            chain(miniStart, sectorsFor(miniBytes));
        chain(miniFatStart == kEndOfChain ? 0 : miniFatStart, miniFatStart == kEndOfChain ? 0 : miniFatCount);
        chain(dirStart, dirCount);
        for (std::uint32_t i = 0; i < fatCount; ++i)
            fat[fatStart + i] = kFatSect;
        for (std::uint32_t i = 0; i < difatCount; ++i)
            fat[difatStart + i] = kDifSect;
        (void)total;

        // The stream bytes begin right behind the header and the spilled sectors, where the layout
        // placed them.
        if (::lseek(tempFd_, static_cast<off_t>((std::uint64_t(spilledSectors_) + 1) * ssz), SEEK_SET) < 0)
            return STG_E_WRITEFAULT;
        TFileWriter out(tempFd_);
        std::vector<std::uint8_t> header(ssz, 0);
        std::memcpy(header.data(), kSignature, sizeof kSignature);
        Put16(&header[24], 0x003E);
        Put16(&header[26], static_cast<std::uint16_t>(version_));
        Put16(&header[28], 0xFFFE);
        Put16(&header[30], version_ == 4 ? 12 : 9);
        Put16(&header[32], 6);
        // Only version 4 records the directory's sector count in the header; version 3 keeps 0
        // there.
        Put32(&header[40], version_ == 4 ? dirCount : 0);
        Put32(&header[44], fatCount);
        Put32(&header[48], dirStart);
        Put32(&header[56], kMiniStreamCutoff);
        Put32(&header[60], miniFatStart);
        Put32(&header[64], miniFatStart == kEndOfChain ? 0 : miniFatCount);
        Put32(&header[68], difatCount ? difatStart : kEndOfChain);
        Put32(&header[72], difatCount);
        // The header lists the first 109 table sectors, with the remaining slots marked free.
        for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i)
            Put32(&header[76 + 4 * i], i < fatCount ? fatStart + i : kFreeSect);

        // Pads a written block up to the next multiple of unit with zeros.
        auto padTo = [&out](std::uint64_t written, std::uint32_t unit) {
            if (written % unit)
                out.Zeros(unit - written % unit);
        };
        // Non-spilled large streams, each padded to whole sectors, in entry order.
        for (const auto& e : entries)
            if (!e.Node->IsStorage && !e.Node->Spilled && e.Size >= kMiniStreamCutoff) {
                out.Put(e.Node->Data.data(), e.Node->Data.size());
                padTo(e.Size, ssz);
            }
        // Small streams, each padded to whole mini sectors, together form the mini stream; its end
        // is then padded to a whole sector.
        for (const auto& e : entries)
            if (!e.Node->IsStorage && e.Size > 0 && e.Size < kMiniStreamCutoff) {
                out.Put(e.Node->Data.data(), e.Node->Data.size());
                padTo(e.Size, kMiniSectorSize);
            }
        padTo(miniBytes, ssz);

        std::vector<std::uint8_t> table;
        // Writes the values into whole sectors. The rest is filled with 0xFF bytes, which read
        // back as kFreeSect.
        auto putTable = [&](const std::vector<std::uint32_t>& values, std::size_t count,
                            std::uint32_t sectors) {
            table.assign(std::size_t(sectors) * ssz, 0xFF);
            for (std::size_t i = 0; i < count; ++i)
                Put32(&table[4 * i], values[i]);
            out.Put(table.data(), table.size());
        };
        // Each small stream's mini sectors are chained consecutively from its Start.
        if (miniSectors) {
            std::vector<std::uint32_t> miniFat(miniSectors, kFreeSect);
            for (const auto& e : entries)
                if (!e.Node->IsStorage && e.Size > 0 && e.Size < kMiniStreamCutoff) {
                    const auto n =
                        static_cast<std::uint32_t>((e.Size + kMiniSectorSize - 1) / kMiniSectorSize);
                    for (std::uint32_t i = 0; i < n; ++i)
                        miniFat[e.Start + i] = i + 1 < n ? e.Start + i + 1 : kEndOfChain;
                }
            putTable(miniFat, miniFat.size(), miniFatCount);
        }

        // The directory fills whole sectors; slots after the last entry stay unused, with all
        // three links set to kNoStream.
        std::vector<std::uint8_t> dir(std::size_t(dirCount) * ssz, 0);
        for (std::size_t i = 0; i < dir.size() / kDirEntrySize; ++i) {
            std::uint8_t* p = &dir[i * kDirEntrySize];
            Put32(p + 68, kNoStream);
            Put32(p + 72, kNoStream);
            Put32(p + 76, kNoStream);
            if (i >= entries.size())
                continue;
            const TEntry& e = entries[i];
            const QString& name = e.Node->Name;
            for (qsizetype k = 0; k < name.size(); ++k)
                Put16(p + 2 * k, name[k].unicode());
            // The byte count includes the terminator; "Root Entry" (10 characters) gives 22.
            Put16(p + 64, static_cast<std::uint16_t>((name.size() + 1) * 2));
            p[66] = i == 0 ? kTypeRoot : (e.Node->IsStorage ? kTypeStorage : kTypeStream);
            // The root is always written black; other entries use the color BuildTree chose.
            p[67] = i == 0 ? 1 : e.Color;
            Put32(p + 68, e.Left);
            Put32(p + 72, e.Right);
            Put32(p + 76, e.Child);
            // Storages other than the root are written with start 0 and size 0.
            const bool hasData = i == 0 || !e.Node->IsStorage;
            Put32(p + 116, hasData ? e.Start : 0);
            Put32(p + 120, hasData ? static_cast<std::uint32_t>(e.Size) : 0);
            Put32(p + 124, hasData && version_ == 4 ? static_cast<std::uint32_t>(e.Size >> 32) : 0);
        }
        out.Put(dir.data(), dir.size());
        putTable(fat, fat.size(), fatCount);
        if (difatCount) {
            // Table sector i of 109 or more goes into index sector (i - 109) / (perSector - 1), in
            // slot (i - 109) % (perSector - 1). The last slot of each index sector links to the
            // next one.
            std::vector<std::uint32_t> difat(std::size_t(difatCount) * perSector, kFreeSect);
            for (std::uint32_t i = kHeaderDifatEntries; i < fatCount; ++i) {
                const std::uint32_t k = i - kHeaderDifatEntries;
                difat[(k / (perSector - 1)) * perSector + k % (perSector - 1)] = fatStart + i;
            }
            for (std::uint32_t s = 0; s < difatCount; ++s)
                difat[s * perSector + perSector - 1] = s + 1 < difatCount ? difatStart + s + 1 : kEndOfChain;
            putTable(difat, difat.size(), difatCount);
        }
        out.Flush();
        int error = out.Error();
        // The header goes last, and only when everything else was written, so a failed save never
        // gets a valid header.
        if (error == 0 &&
            ::pwrite(tempFd_, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
            error = errno ? errno : EIO;
        if (error)
            return error == ENOSPC ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
        return S_OK;
    }

    QString target_;
    int version_;
    std::shared_ptr<TWriteNode> root_;
    std::string targetPath_;
    std::string tempPath_;
    std::uint32_t spilledSectors_ = 0;
    int spillError_ = 0;
    int targetFd_ = -1;
    int tempFd_ = -1;
    bool committed_ = false;
};

// Writes go into the node's Data in memory. Releasing the last reference spills a large stream
// into the file.
class TWriteStream final : public IStream {
  public:
    TWriteStream(std::shared_ptr<TWriteDocument> doc, std::shared_ptr<TWriteNode> node)
        : doc_(std::move(doc)), node_(std::move(node)) {}
    // Nobody can write the stream any more: a large one goes to the file now.
    virtual ~TWriteStream() { doc_->Spill(*node_); }
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return QueryInterfaceOf<IStream>(this, riid, ppv, {IID_ISequentialStream, IID_IStream});
    }
    ZV_COM_REFCOUNT_METHODS

    HRESULT Read(void*, ULONG, ULONG* read) override {
        if (read)
            *read = 0;
        return STG_E_ACCESSDENIED;
    }
    // Refused once the document is committed. Sizes past 32 bits are reported as a full medium.
    HRESULT Write(const void* pv, ULONG cb, ULONG* written) override {
        if (written)
            *written = 0;
        if (doc_->Committed())
            return STG_E_ACCESSDENIED;
        auto& data = node_->Data;
        // Version 3 sizes are 32 bits wide.
        if (pos_ + cb > 0xFFFFFFFFull)
            return STG_E_MEDIUMFULL;
        try {
            // Writing past the end grows Data, and any gap left by an earlier Seek is filled with
            // zeros.
            if (pos_ + cb > data.size())
                data.resize(static_cast<std::size_t>(pos_ + cb));
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        if (cb)
            std::memcpy(data.data() + pos_, pv, cb);
        pos_ += cb;
        if (written)
            *written = cb;
        return S_OK;
    }
    // Same rules as the read side: a position past the end is allowed, and a result below zero is
    // refused.
    HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override {
        std::int64_t base = 0;
        switch (origin) {
        case STREAM_SEEK_SET:
            base = 0;
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<std::int64_t>(pos_);
            break;
        case STREAM_SEEK_END:
            base = static_cast<std::int64_t>(node_->Size());
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        if (move < 0 && -move > base)
            return STG_E_INVALIDFUNCTION;
        pos_ = static_cast<std::uint64_t>(base + move);
        if (newPosition)
            *newPosition = pos_;
        return S_OK;
    }
    // Shrinking or growing takes effect at once; pos_ is not moved, so a later Write may grow the
    // data again.
    HRESULT SetSize(std::uint64_t size) override {
        if (size > 0xFFFFFFFFull)
            return STG_E_MEDIUMFULL;
        try {
            node_->Data.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            return STG_E_INSUFFICIENTMEMORY;
        }
        return S_OK;
    }
    // After a spill, the size comes from SpillSize.
    HRESULT Stat(STATSTG* stat, DWORD) override {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        stat->cbSize = node_->Size();
        stat->type = STGTY_STREAM;
        return S_OK;
    }

  private:
    std::shared_ptr<TWriteDocument> doc_;
    std::shared_ptr<TWriteNode> node_;
    std::uint64_t pos_ = 0;
};

// Holds a copy of the elements taken when it was made, so later changes to the storage do not show
// in it.
class TWriteEnum final : public IEnumElements {
  public:
    explicit TWriteEnum(std::vector<TStorageElement> elements) : elements_(std::move(elements)) {}
    virtual ~TWriteEnum() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return QueryInterfaceOf<IEnumElements>(this, riid, ppv, {IID_IEnumElements});
    }
    ZV_COM_REFCOUNT_METHODS
    HRESULT Next(TStorageElement& element) override {
        if (next_ >= elements_.size())
            return S_FALSE;
        element = elements_[next_++];
        return S_OK;
    }

  private:
    std::vector<TStorageElement> elements_;
    std::size_t next_ = 0;
};

class TWriteStorage final : public IStorage {
  public:
    TWriteStorage(std::shared_ptr<TWriteDocument> doc, std::shared_ptr<TWriteNode> node)
        : doc_(std::move(doc)), node_(std::move(node)) {}
    virtual ~TWriteStorage() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        return QueryInterfaceOf<IStorage>(this, riid, ppv, {IID_IStorage});
    }
    ZV_COM_REFCOUNT_METHODS

    HRESULT CreateStream(const QString& name, DWORD mode, ComPtr<IStream>& stream) override {
        // Adds a child stream, or replaces one of the same name if STGM_CREATE is set. The new
        // stream starts empty.
        stream.Reset();
        std::shared_ptr<TWriteNode> node;
        if (HRESULT hr = Add(name, mode, false, node); FAILED(hr))
            return hr;
        stream = ComPtr<IStream>(new TWriteStream(doc_, std::move(node)));
        return S_OK;
    }
    // Adds a child storage under the same naming rules as CreateStream.
    HRESULT CreateStorage(const QString& name, DWORD mode, ComPtr<IStorage>& storage) override {
        storage.Reset();
        std::shared_ptr<TWriteNode> node;
        if (HRESULT hr = Add(name, mode, true, node); FAILED(hr))
            return hr;
        storage = ComPtr<IStorage>(new TWriteStorage(doc_, std::move(node)));
        return S_OK;
    }
    // A file being written is not read back; its elements can only be replaced.
    HRESULT OpenStream(const QString&, DWORD, ComPtr<IStream>& stream) override {
        stream.Reset();
        return STG_E_ACCESSDENIED;
    }
    HRESULT OpenStorage(const QString&, DWORD, ComPtr<IStorage>& storage) override {
        storage.Reset();
        return STG_E_ACCESSDENIED;
    }
    // The snapshot is sorted with CompareNames, the same order a reader lists the children in.
    HRESULT EnumElements(ComPtr<IEnumElements>& elements) override {
        std::vector<TStorageElement> list;
        for (const auto& c : node_->Children)
            list.push_back(
                {c->Name, c->IsStorage ? STGTY_STORAGE : STGTY_STREAM, c->IsStorage ? 0 : c->Size()});
        std::sort(list.begin(), list.end(), [](const TStorageElement& a, const TStorageElement& b) {
            return CompareNames(a.Name, b.Name) < 0;
        });
        elements = ComPtr<IEnumElements>(new TWriteEnum(std::move(list)));
        return S_OK;
    }
    // Only the root's Commit writes the file; committing any other storage does nothing.
    HRESULT Commit() override {
        if (node_ != doc_->Root())
            return S_OK;
        return doc_->Commit();
    }

  private:
    // Validates the name, then either replaces the child with the same key (only with STGM_CREATE)
    // or appends a new one, updating Index.
    HRESULT Add(const QString& name, DWORD mode, bool storage, std::shared_ptr<TWriteNode>& out) {
        if (doc_->Committed())
            return STG_E_ACCESSDENIED;
        if (!IsValidElementName(name))
            return STG_E_INVALIDNAME;
        auto node = std::make_shared<TWriteNode>();
        node->Name = name;
        node->IsStorage = storage;
        node->Key = NameKey(name);
        const QString& key = node->Key;
        const auto it = node_->Index.constFind(key);
        // A replacement keeps the old child's position, so Index needs no update.
        if (it != node_->Index.constEnd()) {
            if (!(mode & STGM_CREATE))
                return STG_E_FILEALREADYEXISTS;
            // Whoever still holds the old element keeps writing into a detached node.
            node_->Children[*it] = node;
        } else {
            node_->Index.insert(key, node_->Children.size());
            node_->Children.push_back(node);
        }
        out = std::move(node);
        return S_OK;
    }

    std::shared_ptr<TWriteDocument> doc_;
    std::shared_ptr<TWriteNode> node_;
};

} // namespace

// The length limit is 31 because the 64-byte name field must also hold the terminator, which is 32
// UTF-16 units in all.
bool IsValidElementName(const QString& name) {
    if (name.isEmpty() || name.size() > 31)
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c.unicode() == 0)
            return false;
    return true;
}

// Only write modes and versions 3 and 4 are accepted. The file appears under its name only when
// the root's Commit succeeds.
HRESULT CreateCompoundFile(const QString& fileName, DWORD mode, ComPtr<IStorage>& root, QString* detail,
                           int version) {
    root.Reset();
    if (!(mode & STGM_WRITE) || (version != 3 && version != 4)) {
        SetDetail(detail,
                  QCoreApplication::translate("Zarvello", "A compound file can only be created for writing"));
        return STG_E_INVALIDPARAMETER;
    }
    // The document is owned jointly by the root and every element made from it, so it and its
    // temporary file live until the last of them is released.
    auto doc = std::make_shared<TWriteDocument>(fileName, version);
    if (HRESULT hr = doc->Begin(detail); FAILED(hr))
        return hr;
    auto node = doc->Root();
    root = ComPtr<IStorage>(new TWriteStorage(std::move(doc), std::move(node)));
    return S_OK;
}

// Any write or create bit is refused; the file is opened read-only, and its descriptor passes to
// TFileSource.
HRESULT OpenCompoundFile(const QString& fileName, DWORD mode, ComPtr<IStorage>& root, QString* detail) {
    root.Reset();
    if (mode & (STGM_WRITE | 0x2 | STGM_CREATE)) {
        SetDetail(detail,
                  QCoreApplication::translate("Zarvello", "A compound file can only be opened for reading"));
        return STG_E_INVALIDPARAMETER;
    }
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        SetDetail(detail, QCoreApplication::translate("Zarvello", "Cannot open \"%1\": %2")
                              .arg(fileName, QString::fromLocal8Bit(std::strerror(err))));
        // A missing file, a missing folder and any other failure to open get different result
        // codes.
        return err == ENOENT ? STG_E_FILENOTFOUND
                             : (err == ENOTDIR ? STG_E_PATHNOTFOUND : STG_E_ACCESSDENIED);
    }
    struct stat st {};
    // Directories and special files are refused before any bytes are read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetDetail(detail, QCoreApplication::translate("Zarvello", "\"%1\" is not a file").arg(fileName));
        return STG_E_INVALIDHEADER;
    }
    // Fails while a save holds the lock on this file; the lock is held for as long as the source
    // keeps the descriptor open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        SetDetail(detail, QCoreApplication::translate("Zarvello", "\"%1\" is in use").arg(fileName));
        return STG_E_SHAREVIOLATION;
    }
    // From here on, the descriptor is closed by TFileSource, including when OpenSource fails.
    auto source = std::make_unique<TFileSource>(fd, static_cast<std::uint64_t>(st.st_size));
    return OpenSource(std::move(source), root, detail);
}

// The bytes are copied, so the caller's buffer may be released as soon as this returns.
HRESULT OpenCompoundBytes(const std::uint8_t* data, std::size_t size, ComPtr<IStorage>& root,
                          QString* detail) {
    root.Reset();
    return OpenSource(std::make_unique<TMemorySource>(std::vector<std::uint8_t>(data, data + size)), root,
                      detail);
}
