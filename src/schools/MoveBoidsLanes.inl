// The move step over one run of fish, written once for any lane width. The including file defines, in
// its own namespace: Lanes, the float, int and double vectors F, I and D of that width, and what the
// width does its own way: Sqrt, Any, LoadUnaligned and StoreUnaligned. Every lane does exactly the
// single-precision operations of the per-fish rule, so a fish's result is the same whichever width, lane or
// run it lands in.
//
// Included only by MoveBoidsJob.cpp.

constexpr float MinNormalSq = 1.1754944e-38f;
constexpr int RecordAhead = 16;

// x, y and z of a vector in every lane.
struct V {
    F x, y, z;
};

// Column `column` of the fishes' matrices in the given rows as x, y, z lanes.
inline V LoadColumn(const LocalToWorld* transforms, const int* rows, int column) {
    const float* from[Lanes];
    for (int l = 0; l < Lanes; ++l) from[l] = &transforms[rows[l]].Value[column][0];
    F c[4];
    LoadUnaligned(from, c);
    return {c[0], c[1], c[2]};
}
// Writes x, y, z lanes (and w) as column `column` of the first `lanes` matrices.
inline void StoreColumn(LocalToWorld* transforms, int lanes, int column, const V& v, F w) {
    float* to[Lanes];
    for (int l = 0; l < Lanes; ++l) to[l] = &transforms[l].Value[column][0];
    StoreUnaligned(v.x, v.y, v.z, w, to, lanes);
}
// Floats offset .. offset + 3 of the cell records, one per lane, transposed.
inline void LoadRows(const CellRecord* const* records, int offset, F* out) {
    const float* from[Lanes];
    for (int l = 0; l < Lanes; ++l) from[l] = reinterpret_cast<const float*>(records[l]) + offset;
    LoadUnaligned(from, out);
}

[[gnu::always_inline]] inline F Splat(float v) {
    return F{} + v;
}
[[gnu::always_inline]] inline I SplatI(int v) {
    return I{} + v;
}
[[gnu::always_inline]] inline F Select(I mask, F a, F b) {
    return mask ? a : b;
}
[[gnu::always_inline]] inline F Abs(F v) {
    return __builtin_bit_cast(F, __builtin_bit_cast(I, v) & SplatI(0x7fffffff));
}

[[gnu::always_inline]] inline V operator+(const V& a, const V& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
[[gnu::always_inline]] inline V operator-(const V& a, const V& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
[[gnu::always_inline]] inline V operator*(F s, const V& v) {
    return {s * v.x, s * v.y, s * v.z};
}
[[gnu::always_inline]] inline V operator*(const V& v, F s) {
    return {v.x * s, v.y * s, v.z * s};
}
[[gnu::always_inline]] inline V operator/(const V& v, F s) {
    return {v.x / s, v.y / s, v.z / s};
}
[[gnu::always_inline]] inline F Dot(const V& a, const V& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
[[gnu::always_inline]] inline V Select(I mask, const V& a, const V& b) {
    return {mask ? a.x : b.x, mask ? a.y : b.y, mask ? a.z : b.z};
}
[[gnu::always_inline]] inline V Zero() {
    return {F{}, F{}, F{}};
}
// v / |v| as v × (1 / |v|), zero where |v|² is not above the smallest normal float.
[[gnu::always_inline]] inline V NormalizeSafe(const V& v) {
    const F sq = Dot(v, v);
    const I ok = sq > Splat(MinNormalSq);
    const F inv = Splat(1.0f) / Sqrt(Select(ok, sq, Splat(1.0f)));
    return Select(ok, v * inv, Zero());
}

void Move(const MoveBoidsJob& job, const ChunkView& chunk) {
    const auto transforms = chunk.Write<LocalToWorld>();
    const auto groups = chunk.Read<BoidGroup>();
    const auto entities = chunk.Entities();
    const auto poseColumn = chunk.Write<SpritePose>();
    SpritePose* const poses = poseColumn.empty() ? nullptr : poseColumn.data();
    const int count = chunk.Count();
    const MoveBoidsParams& k = *job.params;
    const float cellSizeSq = k.cellSize * k.cellSize;
    const float avoidSq = k.startAvoidingObstacleAtDistance * k.startAvoidingObstacleAtDistance;
    const float killSq = k.obstacleKillRadius * k.obstacleKillRadius;
    // A run lies inside one block of the grouping: its fish's cells are numbered from the block's base.
    const std::uint16_t* const cellOf = job.cells->fishCells.data() + chunk.FirstIndex();
    const int* const homeCell =
        job.cells->blockCellHome.data() +
        job.cells->blockCellBase[static_cast<std::size_t>(chunk.FirstIndex() / job.cells->blockSize)];
    const CellRecord* const records = job.cells->cellRecords.data();
    const F one = Splat(1.0f);
    const F zero = Splat(0.0f);

    for (int base = 0; base < count; base += Lanes) {
        const int lanes = std::min(Lanes, count - base);
        int rows[Lanes];
        // Short runs repeat their last fish in the spare lanes; those results are dropped.
        for (int l = 0; l < Lanes; ++l) rows[l] = base + std::min(l, lanes - 1);
        const V p = LoadColumn(transforms.data(), rows, 3);
        const V f = LoadColumn(transforms.data(), rows, 2);
        // Cell records are where the fish's cell put them, not in fish order: ask for the lines of the
        // fish a few steps on while this step computes.
        if (base + RecordAhead + Lanes <= count) {
            const std::uint16_t* ahead = cellOf + base + RecordAhead;
            for (int l = 0; l < Lanes; ++l) __builtin_prefetch(records + homeCell[ahead[l]]);
        }
        const CellRecord* cell[Lanes];
        const float* home[Lanes];
        for (int l = 0; l < Lanes; ++l) {
            cell[l] = &records[homeCell[cellOf[rows[l]]]];
            home[l] = &groups[static_cast<std::size_t>(rows[l])].speed;
        }
        F row[4];
        LoadRows(cell, 0, row);
        const V hs{row[0], row[1], row[2]};
        const F qd = row[3];
        LoadRows(cell, 4, row);
        const V ps{row[0], row[1], row[2]};
        const F nf = row[3];
        const I n = __builtin_convertvector(nf, I);
        LoadRows(cell, 8, row);
        const V tp{row[0], row[1], row[2]};
        const I target = __builtin_bit_cast(I, row[3]);
        LoadRows(cell, 12, row);
        const V po{row[0], row[1], row[2]};
        const I obstacle = __builtin_bit_cast(I, row[3]);
        LoadUnaligned(home, row);
        const F speed = row[0], centerX = row[1], centerZ = row[2], centerArea = row[3];
        const F noise =
            perlin::NoiseLanes<F, I>(p.x * Splat(k.perlinNoiseScale), p.z * Splat(k.perlinNoiseScale));
        const F band = (noise + Splat(0.2f)) * Splat(k.yLength);

        // Alignment, separation, cohesion: the cell's other fish, none for a fish alone in its cell.
        const I several = n >= SplatI(2);
        const F others = Select(several, nf - one, one);
        const V alignment =
            Select(several, Splat(k.alignmentWeight) * NormalizeSafe((hs - f) / others), Zero());
        const V mean = (ps - p) / others;
        const V pm = p - mean;
        const F d2 = Dot(pm, pm);
        const V towards = NormalizeSafe(pm);
        const V separation =
            Select(several, ((one - d2 / Splat(cellSizeSq)) * Splat(k.separationWeight)) * towards, Zero());
        // m - p is exactly -(p - m), and so is its normalised form.
        const V cohesion = Select(several, Splat(k.cohesionWeight) * (Zero() - towards), Zero());

        // Home pull, growing with the fourth power beyond half the home radius. A fish without a home
        // area (radius 0) feels none instead of an infinite pull.
        const V toHome = V{centerX, zero, centerZ} - p;
        const F homeRadius = Splat(k.sphereBoundarySize) * centerArea;
        const I hasHome = homeRadius > zero;
        const F r = Sqrt(Dot(toHome, toHome)) / Select(hasHome, homeRadius, one);
        const I pulled = hasHome & (r >= Splat(0.5f));
        // (x²)² in double is the correctly rounded fourth power of a float.
        const D x = __builtin_convertvector(r, D) - 0.5;
        const D x2 = x * x;
        const F pull = Select(pulled, __builtin_convertvector(x2 * x2, F), zero);
        const V boundary = Select(pulled, toHome * pull, Zero());

        // Height keeping inside the noisy band around the sea plane.
        const F dy = zero - p.y;
        const F ady = Abs(dy);
        const I outside = ~(ady < band);
        const F keepY = Select(outside, dy * Splat(k.maintainYWeight) * (ady - band) * Splat(0.1f), zero);

        const I hasTarget = target >= SplatI(0);
        const V toTarget = Select(hasTarget, Splat(k.goToTargetsWeight) * NormalizeSafe(tp - p), Zero());

        // Flight from the cell's nearest obstacle, kills and crowd reports.
        const I flees = (obstacle >= SplatI(0)) & (qd <= Splat(avoidSq));
        V flee = Zero();
        if (Any(flees)) {
            const V away = p - po;
            const F own = Dot(away, away);
            const I killed = flees & (own <= Splat(killSq));
            const I crowded = flees & (n >= SplatI(6)) & (obstacle == SplatI(k.obstacleCheck));
            if (Any(killed | crowded)) {
                for (int l = 0; l < lanes; ++l) {
                    const int row = base + l;
                    const int i = chunk.FirstIndex() + row;
                    const glm::vec3 pl(p.x[l], p.y[l], p.z[l]);
                    if (killed[l]) {
                        const BoidGroup& g = groups[static_cast<std::size_t>(row)];
                        job.diedPositions.Enqueue(
                            i, BoidKilled{g.group, g.type, pl, obstacle[l], Entity::Null()});
                        job.commandBuffer.DestroyEntity(i, entities[static_cast<std::size_t>(row)]);
                    }
                    if (crowded[l])
                        job.maxBoids.Offer(i, MaxBoids{n[l], pl, glm::vec3(po.x[l], po.y[l], po.z[l])});
                }
            }
            const F near = one - qd / Splat(avoidSq);
            const F fall = near * near;
            flee = Select(flees, (fall * Splat(k.avoidObstaclesWeight)) * NormalizeSafe(away), Zero());
            const F height = Abs(po.y - p.y);
            const I high = flees & (height > Splat(k.avoidXZwhileHeightBiggerThan));
            if (Any(high)) {
                F fade =
                    (height - Splat(k.avoidXZwhileHeightBiggerThan)) / Splat(k.avoidXZwhileHeightBiggerFade);
                fade = Select(fade < zero, zero, Select(one < fade, one, fade));
                const V flat = NormalizeSafe(V{p.x - po.x, zero, p.z - po.z});
                flee = flee + Select(high, ((fade * fall) * Splat(k.avoidObstaclesWeight)) * flat, Zero());
            }
        }

        // Push up from the terrain.
        const F e = Abs(p.y - Splat(k.terrainY));
        F terrain = zero;
        if (k.distanceToAvoidTerrain > 0.0f) {
            const F ratio = e / Splat(k.distanceToAvoidTerrain);
            const I near = Splat(k.distanceToAvoidTerrain) >= e;
            const D x = 1.0 - __builtin_convertvector(ratio, D);
            const F cube = __builtin_convertvector(x * x * x, F);
            terrain = Select(near, Splat(k.avoidTerrainWeight) * cube, zero);
        }

        V force = alignment + separation;
        force = force + cohesion;
        force = force + boundary * Splat(k.sphereBoundaryWeight);
        force = force + V{zero, keepY, zero};
        force = force + toTarget;
        force = force + flee;
        force = force + V{zero, terrain, zero};
        const F dt = Splat(k.dt);
        const V d = NormalizeSafe(f + force * dt);
        const V moved = p + dt * (speed * (Splat(k.moveSpeed) * d));

        // Rotation towards d with the up axis as near world up as it goes; identity when d is zero or
        // vertical. Unit scale: whatever scale the fish had is dropped.
        const V side{d.z, zero, zero - d.x};
        const F sideSq = side.x * side.x + side.z * side.z;
        const I turned = sideSq > Splat(MinNormalSq);
        const F inv = one / Sqrt(Select(turned, sideSq, one));
        const V right = Select(turned, side * inv, V{one, zero, zero});
        const V fwd = Select(turned, d, V{zero, zero, one});
        const V up{fwd.y * right.z - fwd.z * right.y, fwd.z * right.x - fwd.x * right.z,
                   fwd.x * right.y - fwd.y * right.x};
        StoreColumn(transforms.data() + base, lanes, 0, right, zero);
        StoreColumn(transforms.data() + base, lanes, 1, up, zero);
        StoreColumn(transforms.data() + base, lanes, 2, fwd, zero);
        StoreColumn(transforms.data() + base, lanes, 3, moved, one);
        if (poses) {
            // The renderer's copy, from the very floats just stored.
            const F heading = FastAtan2Lanes<F, I>(right.z, fwd.z);
            float* to[Lanes];
            for (int l = 0; l < Lanes; ++l) to[l] = &poses[base + l].Position.x;
            StoreUnaligned(moved.x, moved.y, moved.z, heading, to, lanes);
        }
    }
}
