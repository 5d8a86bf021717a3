#include "effects/ImageFilters.h"

#include "effects/RowBands.h"
#include "effects/VectorPaths.h"

#include <QColorSpace>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <numbers>
#include <optional>
#include <typeinfo>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Hand-written AVX2 loops, compiled for AVX2 whatever the baseline and run only on processors that
// have it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZV_AVX2_PATHS 1
#define ZV_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define ZV_AVX2_PATHS 0
#endif

using effects_detail::ForRowBands;

// Functions with vector loops are also built for AVX2 and picked when the processor has it; both
// builds compute exactly the same IEEE operations, so the results do not depend on the machine.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZV_VECTOR_CLONES
#endif

namespace {

std::atomic<int> g_threads{0};

constexpr QImage::Format kArgb = QImage::Format_ARGB32;

// The image in 32-bit ARGB, sharing its pixels when it already is; null when it cannot be had.
QImage ToArgb32(const QImage& image) {
    if (image.isNull() || image.format() == kArgb)
        return image;
    return image.convertToFormat(kArgb);
}

// A new ARGB image of the source's size and resolution; its pixels are not initialised.
QImage NewLike(const QImage& src);

// Large results come from a small cache of recently released blocks. The effect dialog computes
// one photo-sized preview per slider step and drops the previous one each time; memory the process
// has never touched costs a page fault per page on first use (far more inside a virtual machine),
// which would otherwise take longer than most filters themselves. Fresh blocks ask for huge pages
// for the same reason.
class BlockCache {
  public:
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    static constexpr std::size_t kMaxBlocks = 2;
    static constexpr std::size_t kMaxBytes = std::size_t(512) << 20;

    struct Block {
        void* data;
        std::size_t size;
    };

    BlockCache() { blocks_.reserve(kMaxBlocks); } // Give() runs in image destructors: never allocate there

    static BlockCache& Instance() {
        static BlockCache* cache = new BlockCache; // never destroyed: images may outlive statics
        return *cache;
    }

    Block* Take(std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            // The smallest cached block that fits without wasting more than half of it.
            auto best = blocks_.end();
            for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
                if ((*it)->size >= bytes && (*it)->size / 2 <= bytes &&
                    (best == blocks_.end() || (*it)->size < (*best)->size))
                    best = it;
            if (best != blocks_.end()) {
                Block* block = *best;
                cachedBytes_ -= block->size;
                blocks_.erase(best);
                return block;
            }
        }
        const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* data = nullptr;
        if (posix_memalign(&data, kHugePage, size) != 0)
            return nullptr;
        madvise(data, size, MADV_HUGEPAGE); // only a hint: without huge pages it merely runs slower
        Block* block = new (std::nothrow) Block{data, size};
        if (!block)
            std::free(data);
        return block;
    }

    void Give(Block* block) {
        {
            std::lock_guard lock(mutex_);
            if (blocks_.size() < kMaxBlocks && cachedBytes_ + block->size <= kMaxBytes) {
                blocks_.push_back(block);
                cachedBytes_ += block->size;
                return;
            }
        }
        Free(block);
    }

    void Trim() {
        std::vector<Block*> blocks;
        {
            std::lock_guard lock(mutex_);
            blocks.swap(blocks_);
            cachedBytes_ = 0;
        }
        for (Block* b : blocks)
            Free(b);
    }

  private:
    static void Free(Block* block) {
        std::free(block->data);
        delete block;
    }

    std::mutex mutex_;
    std::vector<Block*> blocks_;
    std::size_t cachedBytes_ = 0;
};

// A new ARGB image with uninitialised pixels; null when it cannot be allocated.
QImage NewArgbImage(int w, int h) {
    if (w <= 0 || h <= 0 || w > (INT_MAX - 3) / 4)
        return QImage();
    const qsizetype bpl = qsizetype(w) * 4;
    const std::size_t bytes = std::size_t(bpl) * std::size_t(h);
    if (bytes < 2 * BlockCache::kHugePage)
        return QImage(w, h, kArgb);
    BlockCache::Block* block = BlockCache::Instance().Take(bytes);
    if (!block)
        return QImage();
    auto release = [](void* info) { BlockCache::Instance().Give(static_cast<BlockCache::Block*>(info)); };
    QImage image(static_cast<uchar*>(block->data), w, h, bpl, kArgb, release, block);
    if (image.isNull())
        BlockCache::Instance().Give(block);
    return image;
}

// A new ARGB image of the source's size and resolution; its pixels are not initialised.
QImage NewLike(const QImage& src) {
    QImage dst = NewArgbImage(src.width(), src.height());
    if (!dst.isNull()) {
        dst.setDotsPerMeterX(src.dotsPerMeterX());
        dst.setDotsPerMeterY(src.dotsPerMeterY());
    }
    return dst;
}

// Row pointers that stay valid on any thread: bits() is taken once, before the bands start, so no
// worker ever detaches the image.
struct Pixels {
    std::uint8_t* bits = nullptr;
    qsizetype stride = 0;
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(bits + stride * y); }
};

struct ConstPixels {
    const std::uint8_t* bits = nullptr;
    qsizetype stride = 0;
    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(bits + stride * y);
    }
};

Pixels WritablePixels(QImage& image) {
    return {image.bits(), image.bytesPerLine()};
}
ConstPixels ReadPixels(const QImage& image) {
    return {image.constBits(), image.bytesPerLine()};
}

inline int Red(std::uint32_t p) {
    return (p >> 16) & 0xFF;
}
inline int Green(std::uint32_t p) {
    return (p >> 8) & 0xFF;
}
inline int Blue(std::uint32_t p) {
    return p & 0xFF;
}

inline std::uint8_t ClampByte(double v) {
    return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint8_t>(v);
}

// floor(v) as an int, saturating at the ends of the range (and 0 for NaN), so a wild filter
// parameter gives a clamped coordinate instead of undefined behaviour.
// (Truncation and a correction: std::floor is a library call on the baseline instruction set.)
inline int FloorToInt(double v) {
    if (!(v > -2147483648.0))
        return v != v ? 0 : INT_MIN;
    if (v >= 2147483647.0)
        return INT_MAX;
    const int i = static_cast<int>(v);
    return double(i) > v ? i - 1 : i;
}

using ChannelTable = std::array<std::uint8_t, 256>;

// Every colour channel through the table; alpha stays. in and out may be the same row.
void ChannelTableRow(const std::uint32_t* in, std::uint32_t* out, int n, const ChannelTable& table) {
    const std::uint8_t* t = table.data();
    for (int x = 0; x < n; ++x) {
        const std::uint32_t p = in[x];
        out[x] =
            (p & 0xFF000000u) | std::uint32_t(t[Red(p)]) << 16 | std::uint32_t(t[Green(p)]) << 8 | t[Blue(p)];
    }
}

// Fills the rows of dst, an ARGB image of src's size, with rowFn(source row, result row, width).
template <class RowFn> void FillRows(const QImage& src, QImage& dst, RowFn rowFn) {
    const ConstPixels in = ReadPixels(src);
    const Pixels out = WritablePixels(dst);
    const int w = src.width();
    ForRowBands(0, src.height(), w, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            rowFn(in.Row(y), out.Row(y), w);
    });
}

// A new ARGB image whose rows are rowFn(source row, result row, width) of the source's rows.
template <class RowFn> QImage MapPixels(const QImage& image, RowFn rowFn) {
    const QImage src = ToArgb32(image);
    if (src.isNull())
        return QImage();
    QImage dst = NewLike(src);
    if (!dst.isNull())
        FillRows(src, dst, rowFn);
    return dst;
}

// Readies an image for a change in place: converted to ARGB and detached from its copies; false,
// with the image unchanged, when that fails.
bool PrepareInPlace(QImage& image) {
    if (image.format() != kArgb) {
        QImage converted = image.convertToFormat(kArgb);
        if (converted.isNull())
            return false;
        image = std::move(converted);
    }
    return image.bits() != nullptr;
}

bool ApplyChannelTable(QImage& image, const ChannelTable& table) {
    if (image.isNull())
        return true;
    if (!PrepareInPlace(image))
        return false;
    const Pixels px = WritablePixels(image);
    const int w = image.width();
    ForRowBands(0, image.height(), w, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            ChannelTableRow(px.Row(y), px.Row(y), w, table);
    });
    return true;
}

} // namespace

namespace effects_detail {
int ConfiguredThreads() {
    return g_threads.load(std::memory_order_relaxed);
}

namespace {
std::atomic<bool> g_avx2Loops{true};
} // namespace

void SetAvx2LoopsEnabled(bool enabled) {
    g_avx2Loops.store(enabled);
}

bool Avx2LoopsEnabled() {
#if ZV_AVX2_PATHS
    static const bool has = __builtin_cpu_supports("avx2");
    return has && g_avx2Loops.load(std::memory_order_relaxed);
#else
    return false;
#endif
}
} // namespace effects_detail

void ReleaseImageFilterMemory() {
    BlockCache::Instance().Trim();
}

void SetImageFilterThreads(int count) {
    g_threads.store(std::max(count, 0));
}
int ImageFilterThreads() {
    return g_threads.load();
}

// ---- Brightness and contrast ---------------------------------------------------------------------

bool AdjustBrightness(QImage& image, int a) {
    if (a < -255 || a > 255)
        return false;
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<std::uint8_t>(std::clamp(v + a, 0, 255));
#if defined(__SSE2__)
    // Saturating byte arithmetic is exactly the clamped sum, sixteen bytes at a time; the alpha
    // byte gets 0 added.
    if (image.isNull())
        return true;
    if (!PrepareInPlace(image))
        return false;
    const Pixels px = WritablePixels(image);
    const int w = image.width();
    const __m128i amount = _mm_set1_epi32(std::abs(a) * 0x010101);
    ForRowBands(0, image.height(), w, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = px.Row(y);
            int x = 0;
            for (; x + 4 <= w; x += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                const __m128i r = a >= 0 ? _mm_adds_epu8(v, amount) : _mm_subs_epu8(v, amount);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), r);
            }
            ChannelTableRow(row + x, row + x, w - x, table);
        }
    });
    return true;
#else
    return ApplyChannelTable(image, table);
#endif
}

bool AdjustContrast(QImage& image, int a) {
    if (a < -100 || a > 100)
        return false;
    const double c = (a + 100) / 100.0;
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = ClampByte(std::floor((v - 127) * c + 127));
    return ApplyChannelTable(image, table);
}

// ---- Convolution ---------------------------------------------------------------------------------

void ConvKernel::SetAllWeights(std::int32_t v) {
    Weights.fill(v);
    Divisor = 1;
    Offset = 0;
}

namespace {

// Result channel of a weighted sum s, exactly as floor(s / Divisor + Offset) in double precision.
inline std::uint8_t ConvolvedChannel(std::int64_t s, const ConvKernel& k) {
    return ClampByte(std::floor(double(s) / double(k.Divisor) + double(k.Offset)));
}

// Kernels whose sums stay small (every preset) take the fast path: sums are exact integers in
// single-precision floats, so whole rows are computed with vector arithmetic. The division is then
// done one of two ways, both equal to the double-precision formula:
// - directly, when Divisor and Offset are small: the floor of sum / Divisor is found in float with
//   a reciprocal and an exact correction (every product stays below 2^24, so it is exact); a
//   quotient of |sum| <= 2^20 by d misses an integer by at least 1/|d|, far more than the rounding
//   error of the double-precision quotient plus a small integer Offset, so the formula gives the
//   same floor;
// - otherwise through a table from sum to result built with the formula itself.
constexpr std::int64_t kMaxSumTable = 1 << 20;
constexpr std::int32_t kMaxDirect = 1 << 15;

struct SumRange {
    std::int64_t min = 0, max = 0;
};

SumRange KernelSumRange(const ConvKernel& k) {
    SumRange r;
    for (std::int32_t w : k.Weights)
        (w < 0 ? r.min : r.max) += std::int64_t(w) * 255;
    return r;
}

ZV_VECTOR_CLONES void ConvolveRowsFloat(const ConstPixels& src, const Pixels& dst, int w, int y0, int y1,
                                        const ConvKernel& k, const std::vector<std::uint8_t>& table,
                                        std::int64_t minSum, bool direct) {
    // A window of three unpacked source rows, one plane per colour channel; each new output row
    // unpacks one new source row.
    std::vector<float> planes(std::size_t(9) * w);
    std::vector<std::int32_t> sums(std::size_t(3) * w);
    auto plane = [&](int channel, int y) { return planes.data() + (std::size_t(channel) * 3 + (y % 3)) * w; };
    auto unpack = [&](int y) {
        const std::uint32_t* row = src.Row(y);
        float* r = plane(0, y);
        float* g = plane(1, y);
        float* b = plane(2, y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            r[x] = float(Red(p));
            g[x] = float(Green(p));
            b[x] = float(Blue(p));
        }
    };
    float kw[9];
    for (int i = 0; i < 9; ++i)
        kw[i] = float(k.Weights[i]);
    const std::uint8_t* t = table.data();
    const auto base = std::int32_t(minSum);
    // sum / Divisor as (sign * sum) / magnitude with a positive magnitude.
    const float sign = k.Divisor < 0 ? -1.0f : 1.0f;
    const float magnitude = std::abs(float(k.Divisor)), reciprocal = 1.0f / magnitude;
    const float offset = float(k.Offset);

    unpack(y0 - 1);
    unpack(y0);
    for (int y = y0; y < y1; ++y) {
        unpack(y + 1);
        for (int c = 0; c < 3; ++c) {
            const float* a = plane(c, y - 1);
            const float* m = plane(c, y);
            const float* b = plane(c, y + 1);
            std::int32_t* s = sums.data() + std::size_t(c) * w;
            if (direct) {
                for (int x = 1; x < w - 1; ++x) {
                    const float sum = kw[0] * a[x - 1] + kw[1] * a[x] + kw[2] * a[x + 1] + kw[3] * m[x - 1] +
                                      kw[4] * m[x] + kw[5] * m[x + 1] + kw[6] * b[x - 1] + kw[7] * b[x] +
                                      kw[8] * b[x + 1];
                    // floor(sum / divisor) by a product with the reciprocal, which is off by at
                    // most one, and an exact correction (products below 2^24 are exact).
                    const float n = sum * sign;
                    float q = std::floor(n * reciprocal);
                    q += (q + 1.0f) * magnitude <= n ? 1.0f : 0.0f;
                    q -= q * magnitude > n ? 1.0f : 0.0f;
                    float v = q + offset;
                    v = v > 0.0f ? v : 0.0f;
                    v = v < 255.0f ? v : 255.0f;
                    s[x] = std::int32_t(v);
                }
            } else {
                for (int x = 1; x < w - 1; ++x)
                    s[x] = std::int32_t(kw[0] * a[x - 1] + kw[1] * a[x] + kw[2] * a[x + 1] +
                                        kw[3] * m[x - 1] + kw[4] * m[x] + kw[5] * m[x + 1] +
                                        kw[6] * b[x - 1] + kw[7] * b[x] + kw[8] * b[x + 1]) -
                           base;
            }
        }
        const std::uint32_t* in = src.Row(y);
        std::uint32_t* out = dst.Row(y);
        const std::int32_t* sr = sums.data();
        const std::int32_t* sg = sr + w;
        const std::int32_t* sb = sg + w;
        out[0] = in[0];
        if (direct) {
            for (int x = 1; x < w - 1; ++x)
                out[x] = (in[x] & 0xFF000000u) | std::uint32_t(sr[x]) << 16 | std::uint32_t(sg[x]) << 8 |
                         std::uint32_t(sb[x]);
        } else {
            for (int x = 1; x < w - 1; ++x)
                out[x] = (in[x] & 0xFF000000u) | std::uint32_t(t[sr[x]]) << 16 |
                         std::uint32_t(t[sg[x]]) << 8 | t[sb[x]];
        }
        out[w - 1] = in[w - 1];
    }
}

// Any kernel: 64-bit sums over a sliding window of three source columns, one new column loaded
// per pixel.
void ConvolveRowsExact(const ConstPixels& src, const Pixels& dst, int w, int y0, int y1,
                       const ConvKernel& k) {
    const auto& kw = k.Weights;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* rows[3] = {src.Row(y - 1), src.Row(y), src.Row(y + 1)};
        std::uint32_t* out = dst.Row(y);
        out[0] = rows[1][0];
        std::uint32_t win[3][3]; // [column][row]
        for (int i = 0; i < 3; ++i) {
            win[0][i] = rows[i][0];
            win[1][i] = rows[i][1];
        }
        for (int x = 1; x < w - 1; ++x) {
            for (int i = 0; i < 3; ++i)
                win[2][i] = rows[i][x + 1];
            std::int64_t s[3] = {0, 0, 0};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const std::uint32_t p = win[j][i];
                    const std::int64_t wt = kw[i * 3 + j];
                    s[0] += wt * Red(p);
                    s[1] += wt * Green(p);
                    s[2] += wt * Blue(p);
                }
            out[x] = (rows[1][x] & 0xFF000000u) | std::uint32_t(ConvolvedChannel(s[0], k)) << 16 |
                     std::uint32_t(ConvolvedChannel(s[1], k)) << 8 | ConvolvedChannel(s[2], k);
            for (int i = 0; i < 3; ++i) {
                win[0][i] = win[1][i];
                win[1][i] = win[2][i];
            }
        }
        out[w - 1] = rows[1][w - 1];
    }
}

// The three colour sums of the inner pixel x of the rows a, m, b, exactly.
inline std::uint32_t ConvolvedPixel(const std::uint32_t* a, const std::uint32_t* m, const std::uint32_t* b,
                                    int x, const ConvKernel& k) {
    const std::uint32_t* rows[3] = {a, m, b};
    std::int64_t s[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const std::uint32_t p = rows[i][x - 1 + j];
            const std::int64_t wt = k.Weights[i * 3 + j];
            s[0] += wt * Red(p);
            s[1] += wt * Green(p);
            s[2] += wt * Blue(p);
        }
    return (m[x] & 0xFF000000u) | std::uint32_t(ConvolvedChannel(s[0], k)) << 16 |
           std::uint32_t(ConvolvedChannel(s[1], k)) << 8 | ConvolvedChannel(s[2], k);
}

#if ZV_AVX2_PATHS

// Kernels for the byte loop: weights (times the divisor's sign) fit signed bytes, 255 times the
// sum of their magnitudes fits a signed 16-bit integer, and Divisor and Offset are small.
bool FitsByteLoop(const ConvKernel& k) {
    const std::int64_t sign = k.Divisor < 0 ? -1 : 1;
    std::int64_t total = 0;
    for (std::int32_t w : k.Weights) {
        const std::int64_t v = sign * w;
        if (v < -128 || v > 127)
            return false;
        total += std::abs(v);
    }
    return total * 255 <= 32767 && std::abs(std::int64_t(k.Divisor)) <= kMaxDirect &&
           std::abs(std::int64_t(k.Offset)) <= kMaxDirect;
}

// Eight sums n (times the divisor's sign, |n| < 2^15) to floor(n / d) + Offset with d = |Divisor|
// <= 2^15, the quotient taken as floor((n + 1/2) * (1/d)) in float. That is exact: (n + 1/2) / d
// lies at least 1/(2d) from every integer, while the float reciprocal and product together are off
// by less than 2^-23 of |n + 1/2| / d <= 2^15 / d, that is 2^-8 / d. The sum with Offset is exact
// too (both below 2^16). Clamping is left to the saturating packs.
ZV_TARGET_AVX2 inline __m256i QuotientPlusOffset(__m256i sums, __m256 reciprocal, __m256 offset) {
    const __m256 n = _mm256_add_ps(_mm256_cvtepi32_ps(sums), _mm256_set1_ps(0.5f));
    const __m256 q = _mm256_floor_ps(_mm256_mul_ps(n, reciprocal));
    return _mm256_cvttps_epi32(_mm256_add_ps(q, offset));
}

// Sixteen 16-bit sums to their results as 16-bit integers saturated at the ends of the range, in
// the same order.
ZV_TARGET_AVX2 inline __m256i ShortResults(__m256i sums, __m256 reciprocal, __m256 offset) {
    // unpack with itself and an arithmetic shift widen with sign; packs puts the halves back in
    // the order the unpacks took them from.
    const __m256i lo = _mm256_srai_epi32(_mm256_unpacklo_epi16(sums, sums), 16);
    const __m256i hi = _mm256_srai_epi32(_mm256_unpackhi_epi16(sums, sums), 16);
    return _mm256_packs_epi32(QuotientPlusOffset(lo, reciprocal, offset),
                              QuotientPlusOffset(hi, reciprocal, offset));
}

// Adds u * wu + v * wv for the bytes u, v of two taps (8 pixels each) to the 16-bit sums of their
// low and high byte halves; weights holds the pair (wu, wv) in every 16-bit lane. No pair sum
// saturates, since 255 (|wu| + |wv|) fits 16 bits.
ZV_TARGET_AVX2 inline void AddTapPair(__m256i u, __m256i v, __m256i weights, __m256i& lo, __m256i& hi) {
    lo = _mm256_add_epi16(lo, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(u, v), weights));
    hi = _mm256_add_epi16(hi, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(u, v), weights));
}

ZV_TARGET_AVX2 inline __m256i Load8(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight pixels at a time straight on the interleaved bytes: each byte's neighbours in its channel
// lie 4 bytes to either side, so one pass computes all four channels and the alpha lane is
// replaced by the source's afterwards. Taps go in pairs through byte multiply-adds into exact
// 16-bit sums (FitsByteLoop). The byte unpacks and the packs back work within 128-bit halves and
// undo each other, so nothing crosses lanes.
ZV_TARGET_AVX2 void ConvolveRowsAvx2(const ConstPixels& src, const Pixels& dst, int w, int y0, int y1,
                                     const ConvKernel& k) {
    const std::int32_t sign = k.Divisor < 0 ? -1 : 1;
    // The weights i and j as the bytes of one 16-bit lane, i first (j < 0: none).
    auto pair = [&](int i, int j) {
        const auto lo = std::uint8_t(std::int8_t(sign * k.Weights[i]));
        const auto hi = j < 0 ? std::uint8_t(0) : std::uint8_t(std::int8_t(sign * k.Weights[j]));
        return std::int16_t(std::uint16_t(lo | hi << 8));
    };
    // Rows a (above), m, b (below); columns l (left), c, r: (al, ml), (ac, mc), (ar, mr), (bl, bc),
    // (br, nothing).
    const __m256i w03 = _mm256_set1_epi16(pair(0, 3)), w14 = _mm256_set1_epi16(pair(1, 4));
    const __m256i w25 = _mm256_set1_epi16(pair(2, 5)), w67 = _mm256_set1_epi16(pair(6, 7));
    const __m256i w8 = _mm256_set1_epi16(pair(8, -1));
    const __m256 reciprocal = _mm256_set1_ps(1.0f / std::abs(float(k.Divisor)));
    const __m256 offset = _mm256_set1_ps(float(k.Offset));
    const __m256i alpha = _mm256_set1_epi32(std::int32_t(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();

    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* ra = src.Row(y - 1);
        const std::uint32_t* rm = src.Row(y);
        const std::uint32_t* rb = src.Row(y + 1);
        const auto* a = reinterpret_cast<const std::uint8_t*>(ra);
        const auto* m = reinterpret_cast<const std::uint8_t*>(rm);
        const auto* b = reinterpret_cast<const std::uint8_t*>(rb);
        std::uint32_t* out = dst.Row(y);
        out[0] = rm[0];
        int x = 1;
        for (; x + 9 <= w; x += 8) { // reads up to pixel x + 8
            const std::size_t o = std::size_t(x) * 4;
            const __m256i mc = Load8(m + o);
            __m256i lo = zero, hi = zero;
            AddTapPair(Load8(a + o - 4), Load8(m + o - 4), w03, lo, hi);
            AddTapPair(Load8(a + o), mc, w14, lo, hi);
            AddTapPair(Load8(a + o + 4), Load8(m + o + 4), w25, lo, hi);
            AddTapPair(Load8(b + o - 4), Load8(b + o), w67, lo, hi);
            AddTapPair(Load8(b + o + 4), zero, w8, lo, hi);
            const __m256i bytes = _mm256_packus_epi16(ShortResults(lo, reciprocal, offset),
                                                      ShortResults(hi, reciprocal, offset));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_blendv_epi8(bytes, mc, alpha));
        }
        for (; x < w - 1; ++x)
            out[x] = ConvolvedPixel(ra, rm, rb, x, k);
        out[w - 1] = rm[w - 1];
    }
}

#endif // ZV_AVX2_PATHS

} // namespace

bool Convolve3x3(QImage& result, const QImage& image, const ConvKernel& kernel) {
    result = QImage();
    if (kernel.Divisor == 0)
        return false;
    const QImage src = ToArgb32(image);
    if (src.isNull())
        return false;
    QImage dst = NewLike(src);
    if (dst.isNull())
        return false;
    const int w = src.width(), h = src.height();
    const ConstPixels in = ReadPixels(src);
    const Pixels out = WritablePixels(dst);
    const std::size_t rowBytes = std::size_t(w) * 4;
    // The top and bottom rows keep the source; the inner rows keep their end pixels below.
    std::memcpy(out.Row(0), in.Row(0), rowBytes);
    if (h > 1)
        std::memcpy(out.Row(h - 1), in.Row(h - 1), rowBytes);
    if (w < 3 || h < 3) {
        for (int y = 1; y < h - 1; ++y)
            std::memcpy(out.Row(y), in.Row(y), rowBytes);
        result = std::move(dst);
        return true;
    }

    const SumRange range = KernelSumRange(kernel);
#if ZV_AVX2_PATHS
    if (effects_detail::Avx2LoopsEnabled() && FitsByteLoop(kernel)) {
        ForRowBands(1, h - 1, w, [&](int y0, int y1) { ConvolveRowsAvx2(in, out, w, y0, y1, kernel); });
        result = std::move(dst);
        return true;
    }
#endif
    if (range.max - range.min < kMaxSumTable) {
        const bool direct = std::abs(kernel.Divisor) <= kMaxDirect && std::abs(kernel.Offset) <= kMaxDirect;
        std::vector<std::uint8_t> table;
        if (!direct) {
            table.resize(std::size_t(range.max - range.min + 1));
            for (std::int64_t s = range.min; s <= range.max; ++s)
                table[std::size_t(s - range.min)] = ConvolvedChannel(s, kernel);
        }
        ForRowBands(1, h - 1, w, [&](int y0, int y1) {
            ConvolveRowsFloat(in, out, w, y0, y1, kernel, table, range.min, direct);
        });
    } else {
        ForRowBands(1, h - 1, w, [&](int y0, int y1) { ConvolveRowsExact(in, out, w, y0, y1, kernel); });
    }
    result = std::move(dst);
    return true;
}

ConvKernel SmoothKernel(int w) {
    return {{1, 1, 1, 1, w, 1, 1, 1, 1}, w + 8, 0};
}

ConvKernel GaussianBlurKernel(int w) {
    return {{1, 2, 1, 2, w, 2, 1, 2, 1}, w + 12, 0};
}

ConvKernel SharpenKernel(int w) {
    return {{0, -2, 0, -2, w, -2, 0, -2, 0}, w - 8, 0};
}

ConvKernel EmbossKernel() {
    return {{-1, -1, -1, 0, 0, 0, 1, 1, 1}, 1, 127};
}

bool SmoothFilter(QImage& result, const QImage& image, int w) {
    return Convolve3x3(result, image, SmoothKernel(w));
}

bool GaussianBlurFilter(QImage& result, const QImage& image, int w) {
    return Convolve3x3(result, image, GaussianBlurKernel(w));
}

bool SharpenFilter(QImage& result, const QImage& image, int w) {
    return Convolve3x3(result, image, SharpenKernel(w));
}

bool EmbossFilter(QImage& result, const QImage& image) {
    return Convolve3x3(result, image, EmbossKernel());
}

// ---- Displacements -------------------------------------------------------------------------------

AffineMatrix RotationAbout(double cx, double cy, double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    AffineMatrix m;
    m.m11 = c;
    m.m12 = s;
    m.m21 = -s;
    m.m22 = c;
    m.dx = cx - cx * c + cy * s;
    m.dy = cy - cx * s - cy * c;
    return m;
}

void ApplyAffine(const AffineMatrix& m, int& x, int& y) {
    const double ox = x, oy = y;
    x = FloorToInt(m.m11 * ox + m.m21 * oy + m.dx);
    y = FloorToInt(m.m12 * ox + m.m22 * oy + m.dy);
}

DisplacementFilter::~DisplacementFilter() = default;

void DisplacementFilter::MapRow(int y, int width, int* xs, int* ys) const {
    for (int x = 0; x < width; ++x) {
        int mx = x, my = y;
        Map(mx, my);
        xs[x] = mx;
        ys[x] = my;
    }
}

namespace {

inline int ClampTo(std::int64_t v, int max) {
    return int(std::clamp<std::int64_t>(v, 0, std::max(max, 0)));
}

// clamp(floor(v), 0, max) without branches, so that rows of it run in vector lanes; NaN gives 0.
inline int FloorClamped(double v, int max) {
    double f = std::floor(v);
    f = f > 0.0 ? f : 0.0;
    const double m = max > 0 ? double(max) : 0.0;
    f = f < m ? f : m;
    return int(f);
}

// Mixes a clock reading into a seed (the SplitMix64 step).
inline std::uint64_t SplitMix(std::uint64_t seed, std::uint64_t k) {
    std::uint64_t z = seed + (k + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The jitter's random numbers are indexed by position, so any band of rows starts at its own place
// in the sequence and the noise does not depend on the number of threads. Number k is a 32-bit
// integer hash (two xor-shift-multiply rounds: a bijection whose output bits each depend on every
// input bit) of the counter k moved by the seed; being a bijection of k, every value comes exactly
// once per 2^32 numbers.
inline std::uint32_t RandomNumber(std::uint64_t seed, std::uint32_t k) {
    std::uint32_t v = (k + std::uint32_t(seed)) ^ std::uint32_t(seed >> 32);
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

// Uniform in 0..n-1 (0 when n <= 0) from 32 random bits: the high half of the product, which is
// within n / 2^32 of uniform.
inline int RandomBelow(std::uint32_t r, int n) {
    return n <= 0 ? 0 : int((std::uint64_t(r) * std::uint64_t(n)) >> 32);
}

std::uint64_t ClockSeed() {
    static std::atomic<std::uint64_t> counter{0};
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Two filters made within one clock tick still get different noise.
    return SplitMix(std::uint64_t(now), counter.fetch_add(1));
}

} // namespace

RandomJitterFilter::RandomJitterFilter(const QImage& image, int amount)
    : RandomJitterFilter(image, amount, ClockSeed()) {}

RandomJitterFilter::RandomJitterFilter(const QImage& image, int amount, std::uint64_t seed)
    : MaxX(image.width() - 1), MaxY(image.height() - 1), Amount(amount), Half(amount / 2), Seed(seed) {}

inline void RandomJitterFilter::Jitter(int& x, int& y) const {
    // Numbers 2k and 2k + 1 for pixel k, in row order of the image the filter was made for.
    const auto k = std::uint32_t(std::uint64_t(std::int64_t(y)) * std::uint64_t(std::int64_t(MaxX) + 1) +
                                 std::uint64_t(std::int64_t(x)));
    const int dx = RandomBelow(RandomNumber(Seed, 2 * k), Amount) - Half;
    const int dy = RandomBelow(RandomNumber(Seed, 2 * k + 1), Amount) - Half;
    x = ClampTo(std::int64_t(x) + dx, MaxX);
    y = ClampTo(std::int64_t(y) + dy, MaxY);
}

void RandomJitterFilter::Map(int& x, int& y) const {
    Jitter(x, y);
}

namespace {

// RandomJitterFilter::Jitter for a row, with the clamps as selections (the random direction would
// defeat any branch prediction) so that the row runs in vector lanes.
ZV_VECTOR_CLONES void JitterRow(std::uint64_t seed, std::uint32_t first, int y, int x0, int width,
                                std::uint64_t n, std::int64_t half, std::int64_t maxX, std::int64_t maxY,
                                int* xs, int* ys) {
    for (int x = x0; x < width; ++x) {
        const std::uint32_t k = first + std::uint32_t(x);
        std::int64_t mx = x + std::int64_t((RandomNumber(seed, 2 * k) * n) >> 32) - half;
        std::int64_t my = y + std::int64_t((RandomNumber(seed, 2 * k + 1) * n) >> 32) - half;
        mx = mx < 0 ? 0 : mx;
        mx = mx > maxX ? maxX : mx;
        my = my < 0 ? 0 : my;
        my = my > maxY ? maxY : my;
        xs[x] = int(mx);
        ys[x] = int(my);
    }
}

#if ZV_AVX2_PATHS

// out[i] = base[index[i]] for eight pixels. Plain loads from the stored indices: on some
// processors the gather instruction is microcode that lets fewer cache misses overlap, and it
// measured slower here on scattered reads.
ZV_TARGET_AVX2 inline void GatherEight(const std::uint32_t* base, __m256i index, std::uint32_t* out) {
    alignas(32) std::int32_t i[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(i), index);
    out[0] = base[i[0]], out[1] = base[i[1]], out[2] = base[i[2]], out[3] = base[i[3]];
    out[4] = base[i[4]], out[5] = base[i[5]], out[6] = base[i[6]], out[7] = base[i[7]];
}

// RandomNumber for eight counters at once.
ZV_TARGET_AVX2 inline __m256i RandomNumbers(__m256i k, __m256i seedLo, __m256i seedHi) {
    __m256i v = _mm256_xor_si256(_mm256_add_epi32(k, seedLo), seedHi);
    v = _mm256_xor_si256(v, _mm256_srli_epi32(v, 16));
    v = _mm256_mullo_epi32(v, _mm256_set1_epi32(0x7FEB352D));
    v = _mm256_xor_si256(v, _mm256_srli_epi32(v, 15));
    v = _mm256_mullo_epi32(v, _mm256_set1_epi32(std::int32_t(0x846CA68Bu)));
    return _mm256_xor_si256(v, _mm256_srli_epi32(v, 16));
}

// The high halves of the eight 64-bit products r * n (n < 2^32).
ZV_TARGET_AVX2 inline __m256i MulHigh(__m256i r, __m256i n) {
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(r, n), 32);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(r, 32), n);
    return _mm256_blend_epi32(even, odd, 0xAA);
}

// JitterRow in 32-bit lanes, for rows where no coordinate sum leaves the int range. Returns how
// many pixels it did; the rest are left to JitterRow.
ZV_TARGET_AVX2 int JitterRowAvx2(std::uint64_t seed, std::uint32_t first, int y, int width, std::uint32_t n,
                                 std::int32_t half, std::int32_t maxX, std::int32_t maxY, int* xs, int* ys) {
    const __m256i seedLo = _mm256_set1_epi32(std::int32_t(std::uint32_t(seed)));
    const __m256i seedHi = _mm256_set1_epi32(std::int32_t(std::uint32_t(seed >> 32)));
    const __m256i nv = _mm256_set1_epi32(std::int32_t(n));
    const __m256i one = _mm256_set1_epi32(1), eight = _mm256_set1_epi32(8), zero = _mm256_setzero_si256();
    const __m256i vmaxX = _mm256_set1_epi32(maxX), vmaxY = _mm256_set1_epi32(maxY);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i k = _mm256_add_epi32(_mm256_set1_epi32(std::int32_t(first)), lanes);
    __m256i px = _mm256_sub_epi32(lanes, _mm256_set1_epi32(half)); // x - half
    const __m256i py = _mm256_set1_epi32(y - half);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i k2 = _mm256_add_epi32(k, k);
        const __m256i dx = MulHigh(RandomNumbers(k2, seedLo, seedHi), nv);
        const __m256i dy = MulHigh(RandomNumbers(_mm256_add_epi32(k2, one), seedLo, seedHi), nv);
        const __m256i mx = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(px, dx), zero), vmaxX);
        const __m256i my = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(py, dy), zero), vmaxY);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(xs + x), mx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ys + x), my);
        k = _mm256_add_epi32(k, eight);
        px = _mm256_add_epi32(px, eight);
    }
    return x;
}

// Result pixels x0..x1-1 of row y of a jitter straight from the source, without coordinate
// arrays: JitterRowAvx2's coordinates are turned into pixel indices and read at once. Returns where it
// stopped. The caller makes sure every pixel index y * stride + x fits an int.
ZV_TARGET_AVX2 int JitterGatherAvx2(const RandomJitterFilter& f, const ConstPixels& in, int y, int x0, int x1,
                                    std::uint32_t* out) {
    const std::uint64_t seed = f.Seed;
    const auto first =
        std::uint32_t(std::uint64_t(std::int64_t(y)) * std::uint64_t(std::int64_t(f.MaxX) + 1));
    const __m256i seedLo = _mm256_set1_epi32(std::int32_t(std::uint32_t(seed)));
    const __m256i seedHi = _mm256_set1_epi32(std::int32_t(std::uint32_t(seed >> 32)));
    const __m256i nv = _mm256_set1_epi32(f.Amount > 0 ? f.Amount : 0);
    const __m256i one = _mm256_set1_epi32(1), eight = _mm256_set1_epi32(8), zero = _mm256_setzero_si256();
    const __m256i vmaxX = _mm256_set1_epi32(std::max(f.MaxX, 0));
    const __m256i vmaxY = _mm256_set1_epi32(std::max(f.MaxY, 0));
    const __m256i stride = _mm256_set1_epi32(int(in.stride / 4));
    const std::uint32_t* base = reinterpret_cast<const std::uint32_t*>(in.bits);
    const __m256i lanes = _mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    __m256i k = _mm256_add_epi32(_mm256_set1_epi32(std::int32_t(first)), lanes);
    __m256i px = _mm256_sub_epi32(lanes, _mm256_set1_epi32(f.Half));
    const __m256i py = _mm256_set1_epi32(y - f.Half);
    int x = x0;
    for (; x + 8 <= x1; x += 8) {
        const __m256i k2 = _mm256_add_epi32(k, k);
        const __m256i dx = MulHigh(RandomNumbers(k2, seedLo, seedHi), nv);
        const __m256i dy = MulHigh(RandomNumbers(_mm256_add_epi32(k2, one), seedLo, seedHi), nv);
        const __m256i mx = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(px, dx), zero), vmaxX);
        const __m256i my = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(py, dy), zero), vmaxY);
        GatherEight(base, _mm256_add_epi32(_mm256_mullo_epi32(my, stride), mx), out + x);
        k = _mm256_add_epi32(k, eight);
        px = _mm256_add_epi32(px, eight);
    }
    return x;
}

#endif // ZV_AVX2_PATHS

} // namespace

void RandomJitterFilter::MapRow(int y, int width, int* xs, int* ys) const {
    const auto first = std::uint32_t(std::uint64_t(std::int64_t(y)) * std::uint64_t(std::int64_t(MaxX) + 1));
    const std::uint64_t n = Amount > 0 ? std::uint64_t(Amount) : 0;
    const int maxX = std::max(MaxX, 0), maxY = std::max(MaxY, 0);
    int done = 0;
#if ZV_AVX2_PATHS
    // 32-bit lanes hold every sum x + random - Half when all its terms stay below 2^29.
    constexpr int kLimit = 1 << 29;
    if (effects_detail::Avx2LoopsEnabled() && width <= kLimit && y >= 0 && y <= kLimit && Amount < kLimit &&
        Amount > -kLimit)
        done = JitterRowAvx2(Seed, first, y, width, std::uint32_t(n), Half, maxX, maxY, xs, ys);
#endif
    JitterRow(Seed, first, y, done, width, n, Half, maxX, maxY, xs, ys);
}

SwirlFilter::SwirlFilter(const QImage& image, double factor)
    : MaxX(image.width() - 1), MaxY(image.height() - 1), CentreX(MaxX / 2), CentreY(MaxY / 2),
      Factor(factor) {}

namespace {

// Sine and cosine for |t| <= kFastSinCosLimit, within about an ulp of the exact values, written
// without branches or calls so that a row of angles runs in vector lanes: t is reduced by the
// nearest multiple k of pi/2 (pi/2 split in three parts so that k times each of the first two is
// exact), and the remainder, at most pi/4, goes through the usual odd and even polynomials.
constexpr double kFastSinCosLimit = 1 << 20;

inline void FastSinCos(double t, double& sine, double& cosine) {
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kPio2a = 1.57079632673412561417e+00; // first 33 bits of pi/2
    constexpr double kPio2b = 6.07710050630396597660e-11; // next 33 bits
    constexpr double kPio2c = 2.02226624879595063154e-21; // pi/2 - kPio2a - kPio2b
    constexpr double kRound = 6755399441055744.0;         // 1.5 * 2^52: adding it rounds to an integer
    const double k = (t * kTwoOverPi + kRound) - kRound;
    const double r = ((t - k * kPio2a) - k * kPio2b) - k * kPio2c;
    const double z = r * r;
    const double sr =
        r + r * z *
                (-1.66666666666666324348e-01 +
                 z * (8.33333333332248946124e-03 +
                      z * (-1.98412698298579493134e-04 +
                           z * (2.75573137070700676789e-06 +
                                z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const double cr =
        1.0 - 0.5 * z +
        z * z *
            (4.16666666666666019037e-02 +
             z * (-1.38888888888741095749e-03 +
                  z * (2.48015872894767294178e-05 +
                       z * (-2.75573143513906633035e-07 +
                            z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    const int q = int(k) & 3; // |k| < 2^20
    const double s = (q & 1) ? cr : sr;
    const double c = (q & 1) ? sr : cr;
    sine = (q & 2) ? -s : s;
    cosine = ((q + 1) & 2) ? -c : c;
}

inline void SwirlSinCos(double t, double& sine, double& cosine) {
    if (std::abs(t) <= kFastSinCosLimit) {
        FastSinCos(t, sine, cosine);
    } else {
        sine = std::sin(t);
        cosine = std::cos(t);
    }
}

inline AffineMatrix RotationFromSinCos(double cx, double cy, double s, double c) {
    AffineMatrix m;
    m.m11 = c;
    m.m12 = s;
    m.m21 = -s;
    m.m22 = c;
    m.dx = cx - cx * c + cy * s;
    m.dy = cy - cx * s - cy * c;
    return m;
}

// x := clamp(floor(m11 x + m21 y + dx)), the same for y, with the matrix of RotationFromSinCos.
inline void RotateClamped(double cx, double cy, double s, double c, int maxX, int maxY, int& x, int& y) {
    const AffineMatrix m = RotationFromSinCos(cx, cy, s, c);
    const double ox = x, oy = y;
    x = FloorClamped(m.m11 * ox + m.m21 * oy + m.dx, maxX);
    y = FloorClamped(m.m12 * ox + m.m22 * oy + m.dy, maxY);
}

// Angles r * factor for the distances r of the pixels d = d0..d0+n-1 to the left and right of the
// centre, dy rows away from it; true when every one of them takes the fast sine and cosine.
ZV_VECTOR_CLONES bool SwirlAngles(int d0, int n, double dy, double factor, double* s, double* c) {
    int slow = 0;
    for (int i = 0; i < n; ++i) {
        const double d = d0 + i;
        const double t = std::sqrt(d * d + dy * dy) * factor;
        const bool ok = std::abs(t) <= kFastSinCosLimit; // false for NaN too
        slow |= !ok;
        FastSinCos(ok ? t : 0.0, s[i], c[i]);
    }
    return slow == 0;
}

// The pixels x0, x0 + 1, ..., x0 + n - 1 of row y, rotated by the angles with sines s and cosines c.
ZV_VECTOR_CLONES void SwirlPixelsRight(int x0, int n, int y, const double* s, const double* c, double cx,
                                       double cy, int maxX, int maxY, int* xs, int* ys) {
    for (int i = 0; i < n; ++i) {
        int x = x0 + i, my = y;
        RotateClamped(cx, cy, s[i], c[i], maxX, maxY, x, my);
        xs[x0 + i] = x;
        ys[x0 + i] = my;
    }
}

// The same for x0, x0 - 1, ..., x0 - n + 1 (a constant step lets the loop run in vector lanes).
ZV_VECTOR_CLONES void SwirlPixelsLeft(int x0, int n, int y, const double* s, const double* c, double cx,
                                      double cy, int maxX, int maxY, int* xs, int* ys) {
    for (int i = 0; i < n; ++i) {
        int x = x0 - i, my = y;
        RotateClamped(cx, cy, s[i], c[i], maxX, maxY, x, my);
        xs[x0 - i] = x;
        ys[x0 - i] = my;
    }
}

ZV_VECTOR_CLONES void WaterRow(int y, int width, double shift, const double* wave, int maxX, int maxY,
                               int* xs, int* ys) {
    for (int x = 0; x < width; ++x) {
        xs[x] = FloorClamped(x + shift, maxX);
        ys[x] = FloorClamped(y + wave[x], maxY);
    }
}

// Coordinates and wave values below this stay exact in the integer shortcut below.
constexpr int kWaveLimit = 1 << 28;

// Whether floor(c + v), with the sum rounded to double, equals c + floor(v) for every integer
// coordinate |c| <= kWaveLimit. It does when v lies more than 2^-20 below the next integer (the
// test asks for 2^-19, as its own subtraction may round, by far less): the exact sum then lies in
// [c + floor(v), c + floor(v) + 1 - 2^-20], the lower end is a double, and below 2^31 doubles are
// at most 2^-22 apart, so the rounded sum stays at or above that end and below the next integer.
inline bool WaveAddsExactly(double v) {
    if (!(std::abs(v) <= kWaveLimit)) // NaN too
        return false;
    return v - std::floor(v) < 1.0 - 0x1p-19;
}

// WaterRow for a row whose shift is floor(shift) added exactly, with the integer parts of the
// wave; columns where that would not be exact are the caller's.
ZV_VECTOR_CLONES void WaterRowInt(int y, int width, int shift, const int* waveFloor, int maxX, int maxY,
                                  int* xs, int* ys) {
    for (int x = 0; x < width; ++x) {
        const int mx = x + shift, my = y + waveFloor[x];
        xs[x] = mx < 0 ? 0 : (mx > maxX ? maxX : mx);
        ys[x] = my < 0 ? 0 : (my > maxY ? maxY : my);
    }
}

#if ZV_AVX2_PATHS

// FloorClamped for four values: max and min return their second operand for NaN and equal
// values, which gives exactly the selections of FloorClamped.
ZV_TARGET_AVX2 inline __m128i FloorClamped4(__m256d v, __m256d max) {
    const __m256d f = _mm256_min_pd(_mm256_max_pd(_mm256_floor_pd(v), _mm256_setzero_pd()), max);
    return _mm256_cvttpd_epi32(f);
}

// SwirlPixelsRight and SwirlPixelsLeft together for the distances d0..d0+n-1, four at a time:
// the pixels CentreX + d and CentreX - d share the rotation's sine, cosine and translation. The
// same double operations in the same order as RotateClamped. Returns how many distances it did.
ZV_TARGET_AVX2 int SwirlPixelsAvx2(int d0, int n, int y, const double* s, const double* c, int cxi, double cy,
                                   int maxX, int maxY, int* xs, int* ys) {
    const double cx = cxi;
    const __m256d vcx = _mm256_set1_pd(cx), vcy = _mm256_set1_pd(cy), oy = _mm256_set1_pd(double(y));
    const __m256d mx = _mm256_set1_pd(maxX > 0 ? double(maxX) : 0.0);
    const __m256d my = _mm256_set1_pd(maxY > 0 ? double(maxY) : 0.0);
    const __m256d step = _mm256_setr_pd(0, 1, 2, 3);
    int i = 0;
    // Left of the centre needs d >= 1 and d <= CentreX for all four.
    for (; i + 4 <= n && d0 + i >= 1 && d0 + i + 3 <= cxi; i += 4) {
        const __m256d vs = _mm256_loadu_pd(s + i), vc = _mm256_loadu_pd(c + i);
        // m.dx = cx - cx c + cy s, m.dy = cy - cx s - cy c
        const __m256d dx = _mm256_add_pd(_mm256_sub_pd(vcx, _mm256_mul_pd(vcx, vc)), _mm256_mul_pd(vcy, vs));
        const __m256d dy = _mm256_sub_pd(_mm256_sub_pd(vcy, _mm256_mul_pd(vcx, vs)), _mm256_mul_pd(vcy, vc));
        const __m256d soy = _mm256_mul_pd(vs, oy), coy = _mm256_mul_pd(vc, oy);
        const __m256d d = _mm256_add_pd(_mm256_set1_pd(double(d0 + i)), step);
        const __m256d right = _mm256_add_pd(vcx, d), left = _mm256_sub_pd(vcx, d);
        // x' = (c ox + (-s) oy) + dx, y' = (s ox + c oy) + dy
        const __m128i rx = FloorClamped4(_mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(vc, right), soy), dx), mx);
        const __m128i ry = FloorClamped4(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(vs, right), coy), dy), my);
        const __m128i lx = FloorClamped4(_mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(vc, left), soy), dx), mx);
        const __m128i ly = FloorClamped4(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(vs, left), coy), dy), my);
        const int r = cxi + d0 + i, l = cxi - d0 - i - 3; // left pixels run backwards
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xs + r), rx);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ys + r), ry);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(xs + l), _mm_shuffle_epi32(lx, 0x1B));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ys + l), _mm_shuffle_epi32(ly, 0x1B));
    }
    return i;
}

#endif // ZV_AVX2_PATHS

} // namespace

void SwirlFilter::Map(int& x, int& y) const {
    const double dx = double(x) - CentreX, dy = double(y) - CentreY;
    double s, c;
    SwirlSinCos(std::sqrt(dx * dx + dy * dy) * Factor, s, c);
    RotateClamped(CentreX, CentreY, s, c, MaxX, MaxY, x, y);
}

namespace {

// Full rows of a swirl: the row CentreY + dy and, when mirrored is not null, the row
// CentreY - dy too (one of them may be left out with a null xs). The pixels CentreX + d and
// CentreX - d of both rows lie at the same distance from the centre, so all four share one sine
// and cosine, which are most of the cost.
void SwirlRows(const SwirlFilter& f, int y, int* xs, int* ys, int mirrored, int* mxs, int* mys) {
    constexpr int kChunk = 256;
    double s[kChunk], c[kChunk];
    const double dy = double(y) - f.CentreY;
    const int cx = f.CentreX, reach = f.MaxX - cx; // reach is at least CentreX
    for (int d0 = 0; d0 <= reach; d0 += kChunk) {
        const int n = std::min(kChunk, reach - d0 + 1);
        if (!SwirlAngles(d0, n, dy, f.Factor, s, c)) {
            for (int i = 0; i < n; ++i) {
                const double d = d0 + i;
                SwirlSinCos(std::sqrt(d * d + dy * dy) * f.Factor, s[i], c[i]);
            }
        }
        for (int pass = 0; pass < 2; ++pass) {
            const int row = pass == 0 ? y : mirrored;
            int* rx = pass == 0 ? xs : mxs;
            int* ry = pass == 0 ? ys : mys;
            if (!rx)
                continue;
            int done = 0; // distances d0..d0+done-1 done on both sides
#if ZV_AVX2_PATHS
            if (effects_detail::Avx2LoopsEnabled()) {
                if (d0 == 0) { // the centre column has no partner
                    SwirlPixelsRight(cx, 1, row, s, c, cx, f.CentreY, f.MaxX, f.MaxY, rx, ry);
                    done = 1;
                }
                done += SwirlPixelsAvx2(d0 + done, n - done, row, s + done, c + done, cx, f.CentreY, f.MaxX,
                                        f.MaxY, rx, ry);
            }
#endif
            SwirlPixelsRight(cx + d0 + done, n - done, row, s + done, c + done, cx, f.CentreY, f.MaxX, f.MaxY,
                             rx, ry);
            // Left of the centre: d >= 1 and x = CentreX - d >= 0.
            const int first = std::max(d0 + done, 1), last = std::min(d0 + n - 1, cx);
            if (first <= last)
                SwirlPixelsLeft(cx - first, last - first + 1, row, s + (first - d0), c + (first - d0), cx,
                                f.CentreY, f.MaxX, f.MaxY, rx, ry);
        }
    }
}

} // namespace

void SwirlFilter::MapRow(int y, int width, int* xs, int* ys) const {
    if (width != MaxX + 1 || CentreX < 0) {
        DisplacementFilter::MapRow(y, width, xs, ys);
        return;
    }
    SwirlRows(*this, y, xs, ys, 0, nullptr, nullptr);
}

WaterFilter::WaterFilter(const QImage& image, double amount)
    : MaxX(image.width() - 1), MaxY(image.height() - 1), Amount(amount) {
    const int n = std::max(MaxX, MaxY) + 1;
    wave_.resize(std::size_t(std::max(n, 0)));
    waveFloor_.assign(wave_.size(), 0);
    for (int v = 0; v < n; ++v) {
        const double wave = Amount * std::sin(std::numbers::pi * v / 64.0);
        wave_[std::size_t(v)] = wave;
        if (WaveAddsExactly(wave))
            waveFloor_[std::size_t(v)] = int(std::floor(wave));
        else
            waveInexact_.push_back(v);
    }
    for (int x = 0; x + 8 <= n; x += 8) {
        const auto block = waveFloor_.begin() + x;
        blockMin_.push_back(*std::min_element(block, block + 8));
        blockMax_.push_back(*std::max_element(block, block + 8));
    }
}

double WaterFilter::Wave(int v) const {
    if (v >= 0 && std::size_t(v) < wave_.size())
        return wave_[std::size_t(v)];
    return Amount * std::sin(std::numbers::pi * v / 64.0);
}

void WaterFilter::Map(int& x, int& y) const {
    const int ox = x, oy = y;
    x = FloorClamped(ox + Wave(oy), MaxX);
    y = FloorClamped(oy + Wave(ox), MaxY);
}

void WaterFilter::MapRow(int y, int width, int* xs, int* ys) const {
    if (width > int(wave_.size())) {
        DisplacementFilter::MapRow(y, width, xs, ys);
        return;
    }
    const double shift = Wave(y);
    if (width > kWaveLimit || std::abs(y) > kWaveLimit || !WaveAddsExactly(shift)) {
        WaterRow(y, width, shift, wave_.data(), MaxX, MaxY, xs, ys);
        return;
    }
    // Both coordinates are whole numbers plus a wave; where the wave adds exactly, integers do.
    WaterRowInt(y, width, int(std::floor(shift)), waveFloor_.data(), std::max(MaxX, 0), std::max(MaxY, 0), xs,
                ys);
    for (int v : waveInexact_) {
        if (v >= width)
            break;
        ys[v] = FloorClamped(y + wave_[std::size_t(v)], MaxY);
    }
}

namespace {

#if ZV_AVX2_PATHS

// Result pixels x0..x1-1 of one row from the source coordinates mx, my (clamped to the image),
// eight at a time; returns where it stopped. The caller makes sure every pixel index
// y * stride + x fits an int.
ZV_TARGET_AVX2 int GatherRowAvx2(const ConstPixels& in, int w, int h, const int* mx, const int* my,
                                 std::uint32_t* row, int x0, int x1) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i maxX = _mm256_set1_epi32(w - 1), maxY = _mm256_set1_epi32(h - 1);
    const __m256i stride = _mm256_set1_epi32(int(in.stride / 4));
    const std::uint32_t* base = reinterpret_cast<const std::uint32_t*>(in.bits);
    int x = x0;
    for (; x + 8 <= x1; x += 8) {
        __m256i vx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mx + x));
        __m256i vy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(my + x));
        vx = _mm256_min_epi32(_mm256_max_epi32(vx, zero), maxX);
        vy = _mm256_min_epi32(_mm256_max_epi32(vy, zero), maxY);
        GatherEight(base, _mm256_add_epi32(_mm256_mullo_epi32(vy, stride), vx), row + x);
    }
    return x;
}

#endif // ZV_AVX2_PATHS

// Whether the filter takes many pixels from far away rows (a swirl does, jitter and waves do not),
// judged on a few rows spread over the image.
bool ReadsFarAway(const DisplacementFilter& filter, int w, int h) {
    constexpr int kRows = 8, kFar = 64;
    std::vector<int> xs(static_cast<std::size_t>(w)), ys(static_cast<std::size_t>(w));
    std::int64_t far = 0;
    for (int i = 0; i < kRows; ++i) {
        const int y = int((2 * std::int64_t(i) + 1) * h / (2 * kRows));
        filter.MapRow(y, w, xs.data(), ys.data());
        for (int x = 0; x < w; ++x)
            far += std::abs(std::int64_t(ys[std::size_t(x)]) - y) > kFar;
    }
    return far * 8 > std::int64_t(kRows) * w; // more than an eighth of the pixels
}

// A copy of an image's pixels for scattered reads: in a block of huge pages, so that reads all
// over a large picture do not miss the address translation cache at nearly every pixel, with rows
// an odd number of cache lines apart, so that a column of pixels does not fall into a few cache
// sets. Empty when no block could be had (the reads then go to the image itself).
class ScatterCopy {
  public:
    ScatterCopy(const ConstPixels& src, int w, int h) {
        const qsizetype lines = (qsizetype(w) * 4 + 63) / 64;
        const qsizetype stride = (lines | 1) * 64;
        block_ = BlockCache::Instance().Take(std::size_t(stride) * std::size_t(h));
        if (!block_)
            return;
        pixels_ = {static_cast<const std::uint8_t*>(block_->data), stride};
        const Pixels to{static_cast<std::uint8_t*>(block_->data), stride};
        ForRowBands(0, h, w, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                std::memcpy(to.Row(y), src.Row(y), std::size_t(w) * 4);
        });
    }
    ~ScatterCopy() {
        if (block_)
            BlockCache::Instance().Give(block_);
    }
    ScatterCopy(const ScatterCopy&) = delete;
    ScatterCopy& operator=(const ScatterCopy&) = delete;

    bool Empty() const { return !block_; }
    const ConstPixels& View() const { return pixels_; }

  private:
    BlockCache::Block* block_ = nullptr;
    ConstPixels pixels_;
};

} // namespace

// Water rows without coordinate arrays: a row's columns all move by the same whole number, and
// each column takes its row from its own wave; eight neighbouring columns span only a few rows,
// so each run of eight pixels is a few plain loads from those rows, blended by the columns' row.
struct WaterRowCopier {
#if ZV_AVX2_PATHS
    // Largest spread of rows within eight columns taken with loads; wider runs go pixel by pixel.
    static constexpr int kMaxSpread = 3;

    static bool Usable(const WaterFilter& f, int w, int h) {
        return f.MaxX + 1 == w && f.MaxY + 1 == h && w <= kWaveLimit && h <= kWaveLimit &&
               f.waveFloor_.size() >= std::size_t(w) && effects_detail::Avx2LoopsEnabled();
    }

    // Result row y; false, with nothing written, when its shift is not added exactly.
    ZV_TARGET_AVX2 static bool CopyRow(const WaterFilter& f, const ConstPixels& in, int w, int h, int y,
                                       std::uint32_t* out) {
        const double shift = f.wave_[std::size_t(y)];
        if (!WaveAddsExactly(shift))
            return false;
        const int s = int(std::floor(shift)), maxX = w - 1, maxY = h - 1;
        const int* fw = f.waveFloor_.data();
        auto sourceRow = [&](int j) { return in.Row(std::clamp(y + j, 0, maxY)); };
        auto single = [&](int x) { return sourceRow(fw[x])[std::clamp(x + s, 0, maxX)]; };
        int x = 0;
        for (std::size_t b = 0; x + 8 <= w; x += 8, ++b) {
            const int lo = f.blockMin_[b], hi = f.blockMax_[b];
            if (x + s < 0 || x + 7 + s > maxX || hi - lo > kMaxSpread) {
                for (int i = x; i < x + 8; ++i)
                    out[i] = single(i);
                continue;
            }
            auto load = [](const std::uint32_t* p) { return reinterpret_cast<const __m256i*>(p); };
            __m256i v = _mm256_loadu_si256(load(sourceRow(lo) + x + s));
            if (hi > lo) {
                const __m256i rows = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fw + x));
                for (int j = lo + 1; j <= hi; ++j) {
                    const __m256i u = _mm256_loadu_si256(load(sourceRow(j) + x + s));
                    v = _mm256_blendv_epi8(v, u, _mm256_cmpeq_epi32(rows, _mm256_set1_epi32(j)));
                }
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), v);
        }
        for (; x < w; ++x)
            out[x] = single(x);
        // Columns whose wave is not added exactly take their row from the double sum.
        for (int c : f.waveInexact_) {
            if (c >= w)
                break;
            out[c] = in.Row(FloorClamped(y + f.wave_[std::size_t(c)], maxY))[std::clamp(c + s, 0, maxX)];
        }
        return true;
    }
#endif
};

bool ApplyDisplacement(QImage& result, const QImage& image, const DisplacementFilter& filter) {
    result = QImage();
    const QImage src = ToArgb32(image);
    if (src.isNull())
        return false;
    QImage dst = NewLike(src);
    if (dst.isNull())
        return false;
    const int w = src.width(), h = src.height();
    ConstPixels in = ReadPixels(src);
    // Beyond a few megabytes the source no longer fits the address translation cache; a copy costs
    // about one pass and pays for itself many times over when the reads scatter.
    constexpr std::int64_t kCopyBytes = std::int64_t(16) << 20;
    std::optional<ScatterCopy> copy;
    if (std::int64_t(in.stride) * h >= kCopyBytes && ReadsFarAway(filter, w, h)) {
        copy.emplace(in, w, h);
        if (!copy->Empty())
            in = copy->View();
    }
    const Pixels out = WritablePixels(dst);
#if ZV_AVX2_PATHS
    if (typeid(filter) == typeid(WaterFilter)) {
        const auto& water = static_cast<const WaterFilter&>(filter);
        if (WaterRowCopier::Usable(water, w, h)) {
            ForRowBands(0, h, w, [&](int y0, int y1) {
                std::vector<int> xs, ys;
                for (int y = y0; y < y1; ++y) {
                    std::uint32_t* row = out.Row(y);
                    if (WaterRowCopier::CopyRow(water, in, w, h, y, row))
                        continue;
                    xs.resize(std::size_t(w));
                    ys.resize(std::size_t(w));
                    water.MapRow(y, w, xs.data(), ys.data());
                    for (std::size_t x = 0; x < std::size_t(w); ++x)
                        row[x] = in.Row(std::clamp(ys[x], 0, h - 1))[std::clamp(xs[x], 0, w - 1)];
                }
            });
            result = std::move(dst);
            return true;
        }
    }
#endif
#if ZV_AVX2_PATHS
    if (typeid(filter) == typeid(RandomJitterFilter)) {
        const auto& jitter = static_cast<const RandomJitterFilter&>(filter);
        constexpr int kLimit = 1 << 29; // as in RandomJitterFilter::MapRow
        if (effects_detail::Avx2LoopsEnabled() && jitter.MaxX + 1 == w && jitter.MaxY + 1 == h &&
            w <= kLimit && h <= kLimit && jitter.Amount < kLimit && jitter.Amount > -kLimit &&
            (in.stride / 4) * std::int64_t(h) <= INT_MAX) {
            // Tiles of rows and columns keep the patch of the source the jitter reads from in the cache.
            constexpr int kTileW = 128, kTileH = 32;
            ForRowBands(0, h, w, [&](int y0, int y1) {
                for (int g0 = y0; g0 < y1; g0 += kTileH) {
                    const int g1 = std::min(g0 + kTileH, y1);
                    for (int x0 = 0; x0 < w; x0 += kTileW) {
                        const int x1 = std::min(x0 + kTileW, w);
                        for (int y = g0; y < g1; ++y) {
                            std::uint32_t* row = out.Row(y);
                            for (int x = JitterGatherAvx2(jitter, in, y, x0, x1, row); x < x1; ++x) {
                                int mx = x, my = y;
                                jitter.RandomJitterFilter::Map(mx, my);
                                row[x] = in.Row(my)[mx];
                            }
                        }
                    }
                }
            });
            result = std::move(dst);
            return true;
        }
    }
#endif
    // Rows are mapped a group at a time, then copied in strips of columns across the group: a
    // filter that moves pixels a little then reads from a patch of the source that stays in the
    // cache, where whole rows of a wide picture would not.
    constexpr int kStrip = 64;
    const int group = std::clamp((1 << 18) / std::max(w, 1), 1, 64);
#if ZV_AVX2_PATHS
    const bool gather = effects_detail::Avx2LoopsEnabled() && (in.stride / 4) * std::int64_t(h) <= INT_MAX;
#else
    [[maybe_unused]] constexpr bool gather = false;
#endif
    // Rows 0..rows-1 of a group: row y0 + i of the result from the coordinates in row i of xs, ys.
    auto copyGroup = [&](const int* xs, const int* ys, int rows, auto&& resultRow) {
        for (int x0 = 0; x0 < w; x0 += kStrip) {
            const int x1 = std::min(x0 + kStrip, w);
            for (int i = 0; i < rows; ++i) {
                const int* mx = xs + std::size_t(i) * w;
                const int* my = ys + std::size_t(i) * w;
                std::uint32_t* row = resultRow(i);
                int x = x0;
#if ZV_AVX2_PATHS
                if (gather)
                    x = GatherRowAvx2(in, w, h, mx, my, row, x0, x1);
#endif
                for (; x < x1; ++x)
                    row[x] = in.Row(std::clamp(my[x], 0, h - 1))[std::clamp(mx[x], 0, w - 1)];
            }
        }
    };
    if (typeid(filter) == typeid(SwirlFilter)) {
        const auto& swirl = static_cast<const SwirlFilter&>(filter);
        if (swirl.MaxX + 1 == w && swirl.MaxY + 1 == h && swirl.CentreX >= 0) {
            // Rows CentreY - p and CentreY + p share their angles: pairs of them are mapped together.
            const int cy = swirl.CentreY, pairs = std::max(cy, h - 1 - cy) + 1;
            const int pairGroup = std::max(group / 2, 1);
            ForRowBands(0, pairs, 2 * w, [&](int p0, int p1) {
                const std::size_t size = std::size_t(pairGroup) * w;
                std::vector<int> xs(2 * size), ys(2 * size);
                int* bx = xs.data() + size;
                int* by = ys.data() + size;
                for (int g0 = p0; g0 < p1; g0 += pairGroup) {
                    const int n = std::min(pairGroup, p1 - g0);
                    int above = 0, below = 0; // rows cy - p and cy + p mapped, p = g0, g0 + 1, ...
                    for (int i = 0; i < n; ++i) {
                        const int p = g0 + i;
                        const bool up = p > 0 && cy - p >= 0, down = cy + p <= h - 1;
                        if (up)
                            ++above;
                        if (down)
                            ++below;
                        if (down)
                            SwirlRows(swirl, cy + p, bx + std::size_t(i) * w, by + std::size_t(i) * w, cy - p,
                                      up ? xs.data() + std::size_t(i) * w : nullptr,
                                      up ? ys.data() + std::size_t(i) * w : nullptr);
                        else if (up)
                            SwirlRows(swirl, cy - p, xs.data() + std::size_t(i) * w,
                                      ys.data() + std::size_t(i) * w, 0, nullptr, nullptr);
                    }
                    // Row i of each half belongs to p = g0 + i. The centre row (p = 0) has no upper
                    // twin, so in the first group the upper rows start at i = 1; upper rows end
                    // where p passes the centre, lower ones where they pass the last row.
                    const int firstUp = g0 == 0 ? 1 : 0;
                    const std::size_t upOffset = std::size_t(firstUp) * w;
                    copyGroup(xs.data() + upOffset, ys.data() + upOffset, above,
                              [&](int i) { return out.Row(cy - (g0 + firstUp + i)); });
                    copyGroup(bx, by, below, [&](int i) { return out.Row(cy + g0 + i); });
                }
            });
            result = std::move(dst);
            return true;
        }
    }
    // Any other filter: rows mapped a group at a time.
    ForRowBands(0, h, w, [&](int y0, int y1) {
        std::vector<int> xs(std::size_t(group) * w), ys(std::size_t(group) * w);
        for (int g0 = y0; g0 < y1; g0 += group) {
            const int rows = std::min(group, y1 - g0);
            for (int i = 0; i < rows; ++i)
                filter.MapRow(g0 + i, w, xs.data() + std::size_t(i) * w, ys.data() + std::size_t(i) * w);
            copyGroup(xs.data(), ys.data(), rows, [&](int i) { return out.Row(g0 + i); });
        }
    });
    result = std::move(dst);
    return true;
}

// ---- Hue, saturation, lightness ----------------------------------------------------------------

// The usual HSL double cone, all values in 0..1:
//   max = max(r, g, b), min = min(r, g, b), d = max - min
//   L = (max + min) / 2
//   S = 0 when d = 0, else d / (max + min) when L <= 1/2, else d / (2 - max - min)
//   H = 0 when d = 0, else one sixth of: (g - b) / d (plus 6 when negative) when max is red,
//       (b - r) / d + 2 when max is green, (r - g) / d + 4 when max is blue.
// Back, in the compact form of the same piecewise-linear hue curves: a = S min(L, 1 - L), and
// red, green and blue are Channel(0), Channel(8), Channel(4) with
//   Channel(n) = L - a max(-1, min(k - 3, 9 - k, 1)), k = (n + 12 H) mod 12.
// Written without branches on the data so that the compiler can run a row through vector lanes.
namespace {

inline void RgbToHslInline(float r, float g, float b, float& h, float& s, float& l) {
    const float mx = std::max(r, std::max(g, b));
    const float mn = std::min(r, std::min(g, b));
    const float d = mx - mn, sum = mx + mn;
    l = sum * 0.5f;
    const bool grey = !(d > 0.0f);
    const float sd = l <= 0.5f ? sum : 2.0f - sum;
    s = grey ? 0.0f : d / (grey ? 1.0f : sd);
    const float inv = 1.0f / (grey ? 1.0f : d);
    float hr = (g - b) * inv;
    hr = hr < 0.0f ? hr + 6.0f : hr;
    const float hg = (b - r) * inv + 2.0f;
    const float hb = (r - g) * inv + 4.0f;
    const float hh = mx == r ? hr : (mx == g ? hg : hb);
    h = grey ? 0.0f : hh * (1.0f / 6.0f);
}

inline float HueChannel(float n, float h, float l, float a) {
    float k = n + 12.0f * h;
    k -= 12.0f * std::floor(k * (1.0f / 12.0f)); // the curve has period 12, so a wrap a hair off is harmless
    const float m = std::min(std::min(k - 3.0f, 9.0f - k), 1.0f);
    return l - a * std::max(m, -1.0f);
}

inline void HslToRgbInline(float h, float s, float l, float& r, float& g, float& b) {
    const float a = s * std::min(l, 1.0f - l);
    r = HueChannel(0.0f, h, l, a);
    g = HueChannel(8.0f, h, l, a);
    b = HueChannel(4.0f, h, l, a);
}

inline std::uint32_t ToByte(float v) {
    v = v * 255.0f + 0.5f;
    v = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
    return std::uint32_t(std::int32_t(v));
}

ZV_VECTOR_CLONES void AdjustHslRow(const std::uint32_t* in, std::uint32_t* out, int n, float dH, float dS,
                                   float dL) {
    for (int x = 0; x < n; ++x) {
        const std::uint32_t p = in[x];
        float h, s, l;
        constexpr float kUnit = 1.0f / 255.0f;
        RgbToHslInline(float(Red(p)) * kUnit, float(Green(p)) * kUnit, float(Blue(p)) * kUnit, h, s, l);
        h += dH;
        h = h > 1.0f ? h - 1.0f : (h < 0.0f ? h + 1.0f : h);
        l += dL < 0.0f ? l * dL : (1.0f - l) * dL;
        l = l < 0.0f ? 0.0f : (l > 1.0f ? 1.0f : l);
        s += dS < 0.0f ? s * dS : (1.0f - s) * dS;
        s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
        float r, g, b;
        HslToRgbInline(h, s, l, r, g, b);
        out[x] = (p & 0xFF000000u) | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
    }
}

} // namespace

void RgbToHsl(float r, float g, float b, float& h, float& s, float& l) {
    RgbToHslInline(r, g, b, h, s, l);
}
void HslToRgb(float h, float s, float l, float& r, float& g, float& b) {
    HslToRgbInline(h, s, l, r, g, b);
}

QImage AdjustHueSaturationLightness(const QImage& image, int hue, int saturation, int lightness) {
    const float dH = float(std::clamp(hue, -180, 180)) / 180.0f;
    const float dS = float(std::clamp(saturation, -100, 100)) / 100.0f;
    const float dL = float(std::clamp(lightness, -100, 100)) / 100.0f;
    return MapPixels(image, [=](const std::uint32_t* in, std::uint32_t* out, int n) {
        AdjustHslRow(in, out, n, dH, dS, dL);
    });
}

// ---- Colour matrix and gamma ---------------------------------------------------------------------

namespace {

ZV_VECTOR_CLONES void ColorMatrixRow(const std::uint32_t* in, std::uint32_t* out, int n,
                                     const float (&f)[4][4], const float (&t)[4]) {
    for (int x = 0; x < n; ++x) {
        const std::uint32_t p = in[x];
        const float v[4] = {float(Red(p)), float(Green(p)), float(Blue(p)), float(p >> 24)};
        std::uint32_t o[4];
        for (int c = 0; c < 4; ++c) {
            float s = t[c] + v[0] * f[0][c] + v[1] * f[1][c] + v[2] * f[2][c] + v[3] * f[3][c];
            s = s < 0.0f ? 0.0f : (s > 255.0f ? 255.0f : s);
            o[c] = std::uint32_t(std::int32_t(s));
        }
        out[x] = o[3] << 24 | o[0] << 16 | o[1] << 8 | o[2];
    }
}

#if ZV_AVX2_PATHS

// ColorMatrixRow with the work cut to what the matrix needs. A term v f with f = 0 adds a zero,
// which changes no sum except perhaps the sign of a zero, and that clamps to 0 anyway; so such
// terms are left out, and a channel whose column equals an earlier one is copied from it. The
// remaining sums are added in ColorMatrixRow's order.
struct ColorProgram {
    int source[4]; // the channel whose sum this one copies, or itself
    int terms[4];  // number of terms of the channel's own sum
    int input[4][4];
    float factor[4][4];
    float t[4];

    ColorProgram(const float (&f)[4][4], const float (&tr)[4]) {
        for (int c = 0; c < 4; ++c) {
            source[c] = c;
            for (int e = 0; e < c; ++e) {
                bool same = std::memcmp(&tr[c], &tr[e], sizeof(float)) == 0;
                for (int k = 0; k < 4; ++k)
                    same = same && std::memcmp(&f[k][c], &f[k][e], sizeof(float)) == 0;
                if (same && source[e] == e) {
                    source[c] = e;
                    break;
                }
            }
            t[c] = tr[c];
            terms[c] = 0;
            for (int k = 0; k < 4; ++k)
                if (f[k][c] != 0.0f) {
                    input[c][terms[c]] = k;
                    factor[c][terms[c]] = f[k][c];
                    ++terms[c];
                }
        }
    }
};

// Channel c's own sum, clamped and truncated, of eight pixels with the channel planes v.
ZV_TARGET_AVX2 inline __m256i ColorChannel(const __m256 (&v)[4], const ColorProgram& pr, int c) {
    __m256 sum = _mm256_set1_ps(pr.t[c]);
    for (int i = 0; i < pr.terms[c]; ++i)
        sum = _mm256_add_ps(sum, _mm256_mul_ps(v[pr.input[c][i]], _mm256_set1_ps(pr.factor[c][i])));
    // s < 0 ? 0 : (s > 255 ? 255 : s)
    sum = _mm256_min_ps(_mm256_max_ps(sum, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
    return _mm256_cvttps_epi32(sum);
}

ZV_TARGET_AVX2 void ColorMatrixRowAvx2(const std::uint32_t* in, std::uint32_t* out, int n,
                                       const ColorProgram& pr) {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const int* src = pr.source;
    for (int x = 0; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        const __m256 v[4] = {_mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte)),
                             _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte)),
                             _mm256_cvtepi32_ps(_mm256_and_si256(p, byte)),
                             _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24))};
        // A copied channel takes an earlier one's result.
        const __m256i r = ColorChannel(v, pr, 0);
        const __m256i g = src[1] == 0 ? r : ColorChannel(v, pr, 1);
        const __m256i b = src[2] == 0 ? r : src[2] == 1 ? g : ColorChannel(v, pr, 2);
        const __m256i a = src[3] == 0 ? r : src[3] == 1 ? g : src[3] == 2 ? b : ColorChannel(v, pr, 3);
        const __m256i ar = _mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16));
        const __m256i gb = _mm256_or_si256(_mm256_slli_epi32(g, 8), b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_or_si256(ar, gb));
    }
}

#endif // ZV_AVX2_PATHS

} // namespace

// Half the sum of the channels, as the effect was first written, brightens every colour and turns
// a grey of 100 into 150; the luminance weights keep greys as they are.
const ColorMatrix GrayscaleMatrix = {{{0.299f, 0.299f, 0.299f, 0, 0},
                                      {0.587f, 0.587f, 0.587f, 0, 0},
                                      {0.114f, 0.114f, 0.114f, 0, 0},
                                      {0, 0, 0, 1, 0},
                                      {0, 0, 0, 0, 1}}};

// Negation alone sends every channel below zero, which clamps to black; the translation row moves
// it back into range.
const ColorMatrix InvertMatrix = {
    {{-1, 0, 0, 0, 0}, {0, -1, 0, 0, 0}, {0, 0, -1, 0, 0}, {0, 0, 0, 1, 0}, {1, 1, 1, 0, 1}}};

QImage ApplyColorMatrix(const QImage& image, const ColorMatrix& m) {
    // In byte units: channel c = sum over k of v[k] m[k][c] + 255 m[4][c], rounded half up, clamped.
    struct Coefficients {
        float f[4][4], t[4];
    } k;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 4; ++i)
            k.f[i][c] = m[i][c];
        k.t[c] = 255.0f * m[4][c] + 0.5f;
    }
#if ZV_AVX2_PATHS
    if (effects_detail::Avx2LoopsEnabled()) {
        const ColorProgram program(k.f, k.t);
        return MapPixels(image, [&](const std::uint32_t* in, std::uint32_t* out, int n) {
            ColorMatrixRowAvx2(in, out, n, program);
            const int done = n / 8 * 8;
            ColorMatrixRow(in + done, out + done, n - done, k.f, k.t);
        });
    }
#endif
    return MapPixels(image, [&k](const std::uint32_t* in, std::uint32_t* out, int n) {
        ColorMatrixRow(in, out, n, k.f, k.t);
    });
}

QImage ApplyGamma(const QImage& image, float gamma) {
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = gamma > 0.0f && std::isfinite(gamma)
                       ? ClampByte(std::floor(255.0 * std::pow(v / 255.0, double(gamma)) + 0.5))
                       : std::uint8_t(v);
    return MapPixels(image, [&table](const std::uint32_t* in, std::uint32_t* out, int n) {
        ChannelTableRow(in, out, n, table);
    });
}

// ---- Copies ----------------------------------------------------------------------------------------

namespace {

// An ARGB copy's settings as QImage::copy keeps them.
void CopyMetadata(const QImage& from, QImage& to) {
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    to.setOffset(from.offset());
    to.setDevicePixelRatio(from.devicePixelRatio());
    to.setColorSpace(from.colorSpace());
    for (const QString& key : from.textKeys())
        to.setText(key, from.text(key));
}

// A new ARGB image for a copy of a large ARGB picture, from the block cache like the filters'
// results; null when Qt's own copy should be used instead.
QImage LargeArgbCopy(const QImage& image) {
    const std::int64_t bytes = std::int64_t(image.width()) * image.height() * 4;
    if (image.format() != kArgb || bytes < 2 * std::int64_t(BlockCache::kHugePage))
        return QImage();
    QImage dst = NewArgbImage(image.width(), image.height());
    if (!dst.isNull())
        CopyMetadata(image, dst);
    return dst;
}

ZV_VECTOR_CLONES void ReversedRow(const std::uint32_t* in, std::uint32_t* out, int n) {
    for (int x = 0; x < n; ++x)
        out[x] = in[n - 1 - x];
}

} // namespace

QImage CopyImage(const QImage& image) {
    QImage dst = LargeArgbCopy(image);
    if (dst.isNull())
        return image.copy();
    FillRows(image, dst, [](const std::uint32_t* in, std::uint32_t* out, int n) {
        std::memcpy(out, in, std::size_t(n) * 4);
    });
    return dst;
}

QImage MirrorImage(const QImage& image) {
    QImage dst = LargeArgbCopy(image);
    if (dst.isNull())
        return image.mirrored(true, false);
    FillRows(image, dst, ReversedRow);
    return dst;
}
