// Sections: matrices and units; the plain loop; the four-wide loop; weights (and the
// sets vertices share) and pose; ranges side by side.
#include "engine/render/SkinBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/render/SkinWorkers.h"

namespace engine::detail {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "positions are read as packed floats");

SkinBlend::Columns ColumnsOf(const Matrix4x4& x) {
    SkinBlend::Columns c{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            c.m[column * 4 + row] = x.m[column * 4 + row];
        }
    }
    return c;
}

// Unit length, or zero for a vector shorter than the engine's epsilon (as normalized()).
Vector3 Unit(const Vector3& v) {
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(squared > Vector3::kEpsilon * Vector3::kEpsilon)) {
        return Vector3::zero();
    }
    const float inverse = 1.0f / std::sqrt(squared);
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

struct Target {
    const Vector3* source;
    const Vector3* sourceNormals;
    Vector3* positions;
    Vector3* normals;  // null when the mesh has none
};

// The box of one range's positions; `unordered` when one of them holds a NaN.
struct RangeBox {
    Vector3 low, high;
    bool unordered = false;
};

// The rule as it stands, for poses the fast loop cannot take: all four weights of every
// vertex, a weight on a bone that does not exist counted as bone 0 at weight 0.
void SkinPlainly(const SkinBlend::Columns* bones, std::size_t boneCount,
                 const SkinBlend::Columns& own, const BoneWeight* weights, const Target& t,
                 std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const BoneWeight& w = weights[i];
        const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float given[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        const float* m[4];
        float a[4];
        for (int k = 0; k < 4; ++k) {
            const bool valid =
                static_cast<std::size_t>(static_cast<unsigned>(indices[k])) < boneCount;
            m[k] = bones[valid ? indices[k] : 0].m;
            a[k] = valid ? given[k] : 0.0f;
        }
        float blended[16];
        for (int e = 0; e < 16; ++e) {
            blended[e] = 0.0f + m[0][e] * a[0] + m[1][e] * a[1] + m[2][e] * a[2] + m[3][e] * a[3];
        }
        const float total = 0.0f + a[0] + a[1] + a[2] + a[3];
        const float* r = blended;
        if (total <= 0.0f) {
            r = own.m;
        } else if (total != 1.0f) {
            const float scale = 1.0f / total;
            for (float& e : blended) {
                e *= scale;
            }
        }
        const Vector3& p = t.source[i];
        t.positions[i] = {r[0] * p.x + r[4] * p.y + r[8] * p.z + r[12],
                          r[1] * p.x + r[5] * p.y + r[9] * p.z + r[13],
                          r[2] * p.x + r[6] * p.y + r[10] * p.z + r[14]};
        if (t.normals) {
            const Vector3& n = t.sourceNormals[i];
            t.normals[i] =
                Unit({r[0] * n.x + r[4] * n.y + r[8] * n.z, r[1] * n.x + r[5] * n.y + r[9] * n.z,
                      r[2] * n.x + r[6] * n.y + r[10] * n.z});
        }
    }
}

#if defined(__SSE2__)

struct Lanes {
    __m128 c0, c1, c2, c3;
};

Lanes Load(const SkinBlend::Columns& m) {
    return {_mm_load_ps(m.m), _mm_load_ps(m.m + 4), _mm_load_ps(m.m + 8), _mm_load_ps(m.m + 12)};
}

// The same additions and products as the plain loop, four matrix entries side by side.
inline Lanes Blend(const SkinBlend::Columns* bones, const SkinBlend::Columns& own,
                   const SkinBlend::Influence& w) {
    if (w.own) {
        return Load(own);
    }
    Lanes sum{_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (int k = 0; k < w.count; ++k) {
        const float* b = bones[w.index[k]].m;
        const __m128 a = _mm_set1_ps(w.amount[k]);
        sum.c0 = _mm_add_ps(sum.c0, _mm_mul_ps(_mm_load_ps(b), a));
        sum.c1 = _mm_add_ps(sum.c1, _mm_mul_ps(_mm_load_ps(b + 4), a));
        sum.c2 = _mm_add_ps(sum.c2, _mm_mul_ps(_mm_load_ps(b + 8), a));
        sum.c3 = _mm_add_ps(sum.c3, _mm_mul_ps(_mm_load_ps(b + 12), a));
    }
    if (w.scale != 1.0f) {
        const __m128 s = _mm_set1_ps(w.scale);
        sum.c0 = _mm_mul_ps(sum.c0, s);
        sum.c1 = _mm_mul_ps(sum.c1, s);
        sum.c2 = _mm_mul_ps(sum.c2, s);
        sum.c3 = _mm_mul_ps(sum.c3, s);
    }
    return sum;
}

inline void Store(SkinBlend::Columns& out, const Lanes& m) {
    _mm_store_ps(out.m, m.c0);
    _mm_store_ps(out.m + 4, m.c1);
    _mm_store_ps(out.m + 8, m.c2);
    _mm_store_ps(out.m + 12, m.c3);
}

// `v` holds x, y and z in its first three lanes.
inline __m128 MoveDirection(const Lanes& m, __m128 v) {
    const __m128 x = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.c0, x), _mm_mul_ps(m.c1, y)), _mm_mul_ps(m.c2, z));
}

inline __m128 MovePoint(const Lanes& m, __m128 p) {
    return _mm_add_ps(MoveDirection(m, p), m.c3);
}

// x, y and z of `v`; its fourth lane goes nowhere.
inline void Store3(Vector3& out, __m128 v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&out.x), v);
    _mm_store_ss(&out.z, _mm_movehl_ps(v, v));
}

// The box of one range so far, folded with MINPS and MAXPS: they keep the first operand
// only when it is smaller (larger), as Mathf::Min and Max do, so the box is
// Mesh::RecalculateBounds' own.
struct Fold {
    // A NaN start gives way to the first position, as a start at the first position does.
    __m128 low = _mm_set1_ps(std::numeric_limits<float>::quiet_NaN());
    __m128 high = _mm_set1_ps(std::numeric_limits<float>::quiet_NaN());
    __m128 unordered = _mm_setzero_ps();
};

// Vertices [i, i + n), n at most 4: positions one by one, then the normals made unit side
// by side (the same IEEE square roots and divisions as Unit()). Always inlined, so that
// whole groups (n = 4) keep everything in registers.
template <bool kSeveralRanges, bool kNormals, class MatrixOf>
__attribute__((always_inline)) inline void SkinGroup(const MatrixOf& matrixOf,
                                                     const SkinBlend::Vertex* vertices,
                                                     const Target& t, std::size_t i, std::size_t n,
                                                     Fold& fold) {
    __m128 normal[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (std::size_t j = 0; j < n; ++j) {
        const SkinBlend::Vertex& v = vertices[i + j];
        const Lanes m = matrixOf(v.set);
        const __m128 p = MovePoint(m, _mm_load_ps(v.position));
        fold.low = _mm_min_ps(fold.low, p);
        fold.high = _mm_max_ps(fold.high, p);
        if (kSeveralRanges) {
            fold.unordered = _mm_or_ps(fold.unordered, _mm_cmpunord_ps(p, p));
        }
        // Sixteen bytes at once reach into the next vertex, written right after.
        if (j + 1 < n) {
            _mm_storeu_ps(&t.positions[i + j].x, p);
        } else {
            Store3(t.positions[i + j], p);
        }
        if (kNormals) {
            normal[j] = MoveDirection(m, _mm_load_ps(v.normal));
        }
    }
    if (!kNormals) {
        return;
    }
    _MM_TRANSPOSE4_PS(normal[0], normal[1], normal[2], normal[3]);
    const __m128 x = normal[0], y = normal[1], z = normal[2];
    const __m128 squared =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
    const __m128 keep = _mm_cmpgt_ps(squared, _mm_set1_ps(Vector3::kEpsilon * Vector3::kEpsilon));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(squared));
    normal[0] = _mm_and_ps(keep, _mm_mul_ps(x, inverse));
    normal[1] = _mm_and_ps(keep, _mm_mul_ps(y, inverse));
    normal[2] = _mm_and_ps(keep, _mm_mul_ps(z, inverse));
    normal[3] = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(normal[0], normal[1], normal[2], normal[3]);
    for (std::size_t j = 0; j + 1 < n; ++j) {
        _mm_storeu_ps(&t.normals[i + j].x, normal[j]);
    }
    Store3(t.normals[i + n - 1], normal[n - 1]);
}

// `matrixOf(set)` gives the blended matrix of a weight set.
template <bool kSeveralRanges, bool kNormals, class MatrixOf>
void SkinRange(const MatrixOf& matrixOf, const SkinBlend::Vertex* vertices, const Target& t,
               std::size_t begin, std::size_t end, RangeBox& box) {
    Fold fold;
    std::size_t i = begin;
    for (; i + 4 <= end; i += 4) {
        SkinGroup<kSeveralRanges, kNormals>(matrixOf, vertices, t, i, 4, fold);
    }
    if (i < end) {
        SkinGroup<kSeveralRanges, kNormals>(matrixOf, vertices, t, i, end - i, fold);
    }
    Store3(box.low, fold.low);
    Store3(box.high, fold.high);
    box.unordered = _mm_movemask_ps(fold.unordered) != 0;
}

template <bool kSeveralRanges, class MatrixOf>
void SkinFourWide(const MatrixOf& matrixOf, const SkinBlend::Vertex* vertices, const Target& t,
                  std::size_t begin, std::size_t end, RangeBox& box) {
    if (t.normals) {
        SkinRange<kSeveralRanges, true>(matrixOf, vertices, t, begin, end, box);
    } else {
        SkinRange<kSeveralRanges, false>(matrixOf, vertices, t, begin, end, box);
    }
}

#endif

// A range per this many vertices. Helper threads saved no time on meshes of 50k and 100k
// vertices and cost CPU (wakes, cold caches), so only far larger meshes are split.
constexpr std::size_t kVerticesPerThread = 131072;
constexpr std::size_t kMaxSkinThreads = 4;

// A weight set's bits, so that sets equal to the bit share one blend.
struct InfluenceKey {
    std::uint32_t word[10];
    bool operator==(const InfluenceKey& other) const {
        return std::memcmp(word, other.word, sizeof word) == 0;
    }
};

InfluenceKey KeyOf(const SkinBlend::Influence& w) {
    InfluenceKey key{};
    std::memcpy(key.word, w.amount, sizeof w.amount);
    std::memcpy(key.word + 4, &w.scale, sizeof w.scale);
    std::memcpy(key.word + 5, w.index, sizeof w.index);
    key.word[7] = w.count;
    key.word[8] = w.own ? 1u : 0u;
    return key;
}

struct InfluenceKeyHash {
    std::size_t operator()(const InfluenceKey& key) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t w : key.word) {
            h = (h ^ w) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

}  // namespace

void SkinBlend::Prepare(const Mesh& mesh, std::size_t boneCount) {
    if (prepared_ && mesh.version() == version_ && boneCount == boneCount_) {
        return;
    }
    prepared_ = true;
    version_ = mesh.version();
    boneCount_ = boneCount;
    const auto& weights = mesh.boneWeights();
    influences_.resize(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const BoneWeight& w = weights[i];
        const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float given[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        Influence& out = influences_[i];
        out = Influence{};
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const bool valid =
                static_cast<std::size_t>(static_cast<unsigned>(indices[k])) < boneCount;
            const float amount = valid ? given[k] : 0.0f;
            total += amount;
            // A weight of 0 on a finite matrix adds +0 or -0 to a sum begun at +0: no bit.
            if (amount != 0.0f) {
                out.amount[out.count] = amount;
                out.index[out.count] = static_cast<std::uint16_t>(indices[k]);
                ++out.count;
            }
        }
        out.own = total <= 0.0f;
        out.scale = total != 1.0f ? 1.0f / total : 1.0f;
    }
    // The distinct sets, found in order of first use; each vertex its own when few share.
    std::unordered_map<InfluenceKey, std::uint32_t, InfluenceKeyHash> ids;
    std::vector<Influence> distinct;
    std::vector<std::uint32_t> setOf(influences_.size());
    sharing_ = true;
    for (std::size_t i = 0; i < influences_.size() && sharing_; ++i) {
        const auto found =
            ids.try_emplace(KeyOf(influences_[i]), static_cast<std::uint32_t>(distinct.size()));
        if (found.second) {
            distinct.push_back(influences_[i]);
        }
        setOf[i] = found.first->second;
        sharing_ = distinct.size() * 2 <= influences_.size();
    }
    if (sharing_) {
        // The sets in order of their weight count: the per-pose blend loop then runs the
        // same length many times over and mispredicts little.
        std::vector<std::uint32_t> order(distinct.size());
        for (std::size_t s = 0; s < order.size(); ++s) {
            order[s] = static_cast<std::uint32_t>(s);
        }
        std::stable_sort(order.begin(), order.end(), [&distinct](std::uint32_t a, std::uint32_t b) {
            return distinct[a].count < distinct[b].count;
        });
        std::vector<std::uint32_t> newId(order.size());
        influences_.resize(order.size());
        for (std::size_t s = 0; s < order.size(); ++s) {
            newId[order[s]] = static_cast<std::uint32_t>(s);
            influences_[s] = distinct[order[s]];
        }
        for (std::uint32_t& set : setOf) {
            set = newId[set];
        }
    }
    const auto& source = mesh.vertices();
    const auto& sourceNormals = mesh.normals();
    const bool withNormals = sourceNormals.size() == source.size();
    vertices_.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        Vertex& v = vertices_[i];
        v = Vertex{{source[i].x, source[i].y, source[i].z},
                   static_cast<std::uint32_t>(sharing_ && i < setOf.size() ? setOf[i] : i),
                   {0.0f, 0.0f, 0.0f},
                   0.0f};
        if (withNormals) {
            v.normal[0] = sourceNormals[i].x;
            v.normal[1] = sourceNormals[i].y;
            v.normal[2] = sourceNormals[i].z;
        }
    }
}

void SkinBlend::SetPose(const std::vector<Matrix4x4>& boneMatrices, const Matrix4x4& own) {
    bones_.resize(boneMatrices.size());
    finite_ = true;
    for (std::size_t b = 0; b < boneMatrices.size(); ++b) {
        bones_[b] = ColumnsOf(boneMatrices[b]);
        for (float e : bones_[b].m) {
            finite_ = finite_ && std::isfinite(e);
        }
    }
    own_ = ColumnsOf(own);
}

bool SkinBlend::Fast() const {
#if defined(__SSE2__)
    // 0 times an infinity or NaN is not 0: such poses must add every weight.
    return prepared_ && finite_ && boneCount_ == bones_.size() &&
           bones_.size() <= std::numeric_limits<std::uint16_t>::max() + std::size_t{1};
#else
    return false;
#endif
}

bool SkinBlend::Skin(const Mesh& mesh, std::vector<Vector3>& positions,
                     std::vector<Vector3>& normals, Bounds& bounds) const {
    const std::size_t count = mesh.vertices().size();
    if (count == 0 || bones_.empty()) {
        return false;
    }
    const Target target{mesh.vertices().data(), mesh.normals().data(), positions.data(),
                        normals.empty() ? nullptr : normals.data()};
    const bool fast =
        Fast() && vertices_.size() == count && (sharing_ || influences_.size() == count);
#if defined(__SSE2__)
    if (fast && sharing_) {
        blended_.resize(influences_.size());
        for (std::size_t s = 0; s < influences_.size(); ++s) {
            Store(blended_[s], Blend(bones_.data(), own_, influences_[s]));
        }
    }
#endif
    // A large mesh is cut into ranges skinned side by side. Every range writes only its
    // own vertices and its own box.
    const std::size_t ranges = std::min<std::size_t>(
        kMaxSkinThreads, (count + kVerticesPerThread - 1) / kVerticesPerThread);
    const std::size_t step = ranges <= 1 ? count : (count + ranges - 1) / ranges;
    RangeBox boxes[kMaxSkinThreads];
    auto skinRange = [&](std::size_t r) {
        const std::size_t begin = r * step;
        const std::size_t end = std::min(count, begin + step);
#if defined(__SSE2__)
        // One range folds its box as Mesh::RecalculateBounds does, NaN and all; several
        // must know of a NaN to merge.
        auto fourWide = [&](const auto& matrixOf) {
            if (ranges > 1) {
                SkinFourWide<true>(matrixOf, vertices_.data(), target, begin, end, boxes[r]);
            } else {
                SkinFourWide<false>(matrixOf, vertices_.data(), target, begin, end, boxes[r]);
            }
        };
        if (fast && sharing_) {
            const Columns* blended = blended_.data();
            fourWide([blended](std::uint32_t s) { return Load(blended[s]); });
            return;
        }
        if (fast) {
            const Columns* bones = bones_.data();
            const Columns& own = own_;
            const Influence* influences = influences_.data();
            fourWide([bones, &own, influences](std::uint32_t s) {
                return Blend(bones, own, influences[s]);
            });
            return;
        }
#endif
        SkinPlainly(bones_.data(), bones_.size(), own_, mesh.boneWeights().data(), target, begin,
                    end);
    };
    if (ranges <= 1) {
        skinRange(0);
    } else {
        SkinWorkers::Shared().Run(ranges, skinRange);
    }
    if (!fast) {
        return false;
    }
    // Mathf::Min and Max taken in order over the ranges' boxes give the box of all
    // positions, unless a NaN among them restarted the fold part way.
    Vector3 low = boxes[0].low, high = boxes[0].high;
    for (std::size_t r = 1; r < ranges; ++r) {
        if (boxes[0].unordered || boxes[r].unordered) {
            return false;
        }
        low = Vector3::Min(low, boxes[r].low);
        high = Vector3::Max(high, boxes[r].high);
    }
    bounds.SetMinMax(low, high);
    return true;
}

}  // namespace engine::detail
