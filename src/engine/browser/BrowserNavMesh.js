// The browser's navigation backend, on @recast-navigation/wasm (Recast, Detour and DetourCrowd
// compiled for the web, with a JavaScript API). Linked into the game's script (--pre-js); the
// game reaches it through BrowserNavMeshBackend.cpp, one call per NavMeshBackend method. The page
// loads the library module before the game starts and hands it over as Module.navigation.
//
// It does what the desktop's Recast backend does, step for step: the same tile pipeline (solids
// rasterised as solid columns, the same filters and limits), the same crowd settings, braking,
// arrival and partial-path rules, so that the engine's navigation tests hold for both.
var FrostfireNavigation = (function () {
  "use strict";
  const kQueryNodes = 4096;
  const kMaxPathPolys = 1024;
  const kMaxCorners = 256;
  const kMaxQueryPolys = 256;
  const kArrivalSlack = 0.02;
  const kMinBrakeSpeed = 0.05;
  const kPartialEndReach = 0.1;
  const kWalkFlag = 1;
  const kWallRays = 16;  // directions searched for the nearest wall (see keepOffWalls)
  // DetourCrowd's update flags (UpdateFlags in DetourCrowd.h; the library exports no names).
  const ANTICIPATE_TURNS = 1, OBSTACLE_AVOIDANCE = 2, SEPARATION = 4, OPTIMIZE_VIS = 8, OPTIMIZE_TOPO = 16;
  const kCrowdFlags = ANTICIPATE_TURNS | OPTIMIZE_VIS | OPTIMIZE_TOPO | OBSTACLE_AVOIDANCE | SEPARATION;
  // Status codes (DetourStatus.h).
  const failed = (status) => (status & 0x80000000) !== 0;
  const PathStatus = { None: 0, Pending: 1, Complete: 2, Partial: 3, Arrived: 4 };

  let R = null;  // the library module
  let rc = null, builder = null, ctx = null;
  // Scratch objects of the library, made once.
  let polys = null, polyCount = null, closest = null, overPoly = null, pathPolys = null;
  let straight = null, straightFlags = null, straightRefs = null, straightCount = null;
  let rayHit = null, visited = null, movedTo = null;

  function library() {
    if (R) return R;
    const m = Module["navigation"];
    if (!m || !m.Recast) return null;
    R = m;
    rc = new R.Recast();
    builder = new R.DetourNavMeshBuilder();
    ctx = new R.rcContext();
    polys = new R.UnsignedIntArray(); polys.resize(kMaxQueryPolys);
    polyCount = new R.IntRef();
    closest = new R.Vec3();
    overPoly = new R.BoolRef();
    pathPolys = new R.UnsignedIntArray();
    straight = new R.FloatArray(); straight.resize(kMaxCorners * 3);
    straightFlags = new R.UnsignedCharArray(); straightFlags.resize(kMaxCorners);
    straightRefs = new R.UnsignedIntArray(); straightRefs.resize(kMaxCorners);
    straightCount = new R.IntRef();
    rayHit = new R.dtRaycastHit();
    visited = new R.UnsignedIntArray();
    movedTo = new R.Vec3();
    return R;
  }

  // A library array filled from a typed array (copied into the library's memory).
  function floatArray(values) {
    const a = new R.FloatArray();
    a.resize(values.length);
    R.HEAPF32.set(values, a.getDataPointer() >> 2);
    return a;
  }
  function intArray(values) {
    const a = new R.IntArray();
    a.resize(values.length);
    R.HEAP32.set(values, a.getDataPointer() >> 2);
    return a;
  }

  const v3 = (x, y, z) => [x, y, z];
  const dist = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

  // ---- the tiles ---------------------------------------------------------------------------

  function gridFor(s, volumes) {
    const grid = { origin: [0, 0, 0], top: 0, tileWorld: s.tileCells * s.cellSize, tilesX: 0, tilesZ: 0 };
    if (volumes.length === 0) return grid;
    const min = volumes[0].min.slice(), max = volumes[0].max.slice();
    for (const v of volumes)
      for (let k = 0; k < 3; ++k) { min[k] = Math.min(min[k], v.min[k]); max[k] = Math.max(max[k], v.max[k]); }
    // Single precision, as the desktop's grid is.
    grid.origin = min.map(Math.fround);
    grid.top = Math.fround(max[1] + s.agentHeight);
    grid.tileWorld = Math.fround(grid.tileWorld);
    grid.tilesX = Math.max(1, Math.ceil(Math.fround(max[0] - min[0]) / grid.tileWorld));
    grid.tilesZ = Math.max(1, Math.ceil(Math.fround(max[2] - min[2]) / grid.tileWorld));
    return grid;
  }
  const sameGrid = (a, b) => a && b && a.tilesX === b.tilesX && a.tilesZ === b.tilesZ && a.tileWorld === b.tileWorld &&
    a.top === b.top && a.origin.every((v, k) => v === b.origin[k]);
  const sameSettings = (a, b) => a && b && Object.keys(a).every((k) => a[k] === b[k]);

  function configFor(s) {
    const cfg = {
      cs: s.cellSize, ch: s.cellHeight, walkableSlopeAngle: s.agentMaxSlope,
      walkableHeight: Math.ceil(s.agentHeight / s.cellHeight),
      walkableClimb: Math.floor(s.agentMaxClimb / s.cellHeight),
      walkableRadius: Math.ceil(s.agentRadius / s.cellSize - 1e-4),
      maxEdgeLen: Math.trunc(12.0 / s.cellSize),
      maxSimplificationError: 0.5, minRegionArea: 8 * 8, mergeRegionArea: 20 * 20, maxVertsPerPoly: 6,
      tileSize: s.tileCells, detailSampleDist: 6.0 * s.cellSize, detailSampleMaxError: s.cellHeight,
    };
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    return cfg;
  }

  const overlaps = (v, min, max) => v.min[0] <= max[0] && min[0] <= v.max[0] && v.min[1] <= max[1] &&
    min[1] <= v.max[1] && v.min[2] <= max[2] && min[2] <= v.max[2];

  // A convex volume as a solid: every column it covers gets one span from its lowest to its
  // highest surface (rasterising only its triangles would leave a box hollow, and the ground
  // under a crate walkable inside it). Its own triangles go into a heightfield of its own; each
  // column found there comes back as one upright triangle spanning exactly that column's heights,
  // which the tile's rasterisation turns into the same span (the library has no rcAddSpan).
  function solidColumns(v, cfg, out) {
    const x0 = Math.max(0, Math.floor((v.min[0] - cfg.bmin[0]) / cfg.cs));
    const z0 = Math.max(0, Math.floor((v.min[2] - cfg.bmin[2]) / cfg.cs));
    const x1 = Math.min(cfg.width - 1, Math.floor((v.max[0] - cfg.bmin[0]) / cfg.cs));
    const z1 = Math.min(cfg.height - 1, Math.floor((v.max[2] - cfg.bmin[2]) / cfg.cs));
    if (x0 > x1 || z0 > z1) return;
    const w = x1 - x0 + 1, h = z1 - z0 + 1;
    const bmin = [cfg.bmin[0] + x0 * cfg.cs, cfg.bmin[1], cfg.bmin[2] + z0 * cfg.cs];
    const bmax = [cfg.bmin[0] + (x1 + 1) * cfg.cs, cfg.bmax[1], cfg.bmin[2] + (z1 + 1) * cfg.cs];
    const shell = rc.allocHeightfield();
    const verts = floatArray(v.vertices), tris = intArray(v.triangles);
    const nv = v.vertices.length / 3, nt = v.triangles.length / 3;
    const areas = new R.UnsignedCharArray();
    areas.resize(nt);  // zeroed: RC_NULL_AREA
    try {
      if (!rc.createHeightfield(ctx, shell, w, h, bmin, bmax, cfg.cs, cfg.ch)) return;
      rc.markWalkableTriangles(ctx, cfg.walkableSlopeAngle, verts, nv, tris, nt, areas);
      rc.rasterizeTriangles(ctx, verts, nv, tris, areas, nt, shell, cfg.walkableClimb);
      const e = 0.25 * cfg.cs;
      for (let z = 0; z < h; ++z)
        for (let x = 0; x < w; ++x) {
          let span = shell.get_spans(x + z * w);
          if (R.getPointer(span) === 0) continue;
          const bottom = span.get_smin();
          for (let next = span.get_next(); R.getPointer(next) !== 0; next = next.get_next()) span = next;
          const top = span.get_smax();
          const cx = bmin[0] + (x + 0.5) * cfg.cs, cz = bmin[2] + (z + 0.5) * cfg.cs;
          // A quarter cell inside the span's ends, so that flooring and ceiling give them back.
          const y0 = cfg.bmin[1] + (bottom + 0.25) * cfg.ch, y1 = cfg.bmin[1] + (top - 0.25) * cfg.ch;
          out.push(cx, y0, cz - e, cx, y1, cz, cx, y0, cz + e, span.get_area());
        }
    } finally {
      rc.freeHeightfield(shell);
      R.destroy(verts); R.destroy(tris); R.destroy(areas);
    }
  }

  // One tile through the Recast pipeline; the Detour data (a library array), or null when
  // nothing walkable lies in the tile.
  function buildTile(s, grid, tx, tz, volumes) {
    const cfg = configFor(s);
    const border = cfg.borderSize * cfg.cs;
    const tmin = [grid.origin[0] + tx * grid.tileWorld, grid.origin[1], grid.origin[2] + tz * grid.tileWorld];
    cfg.bmin = [tmin[0] - border, tmin[1], tmin[2] - border];
    cfg.bmax = [tmin[0] + grid.tileWorld + border, grid.top, tmin[2] + grid.tileWorld + border];
    for (let k = 0; k < 3; ++k) { cfg.bmin[k] = Math.fround(cfg.bmin[k]); cfg.bmax[k] = Math.fround(cfg.bmax[k]); }

    const columns = [];
    for (const v of volumes) {
      if (!overlaps(v, cfg.bmin, cfg.bmax) || v.triangles.length === 0) continue;
      solidColumns(v, cfg, columns);
    }
    if (columns.length === 0) return null;

    const owned = [];
    const keep = (o) => { owned.push(o); return o; };
    const solid = rc.allocHeightfield();
    let chf = null, cset = null, pmesh = null, dmesh = null;
    try {
      if (!rc.createHeightfield(ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        console.error(`Navigation: out of memory for the heightfield of tile (${tx}, ${tz})`);
        return null;
      }
      const count = columns.length / 10;
      const cverts = new Float32Array(count * 9), ctris = new Int32Array(count * 3), careas = new Uint8Array(count);
      for (let i = 0; i < count; ++i) {
        for (let k = 0; k < 9; ++k) cverts[i * 9 + k] = columns[i * 10 + k];
        ctris[i * 3] = i * 3; ctris[i * 3 + 1] = i * 3 + 1; ctris[i * 3 + 2] = i * 3 + 2;
        careas[i] = columns[i * 10 + 9];
      }
      const areas = keep(new R.UnsignedCharArray());
      areas.resize(count);
      R.HEAPU8.set(careas, areas.getDataPointer());
      rc.rasterizeTriangles(ctx, keep(floatArray(cverts)), count * 3, keep(intArray(ctris)), areas, count, solid, cfg.walkableClimb);

      rc.filterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, solid);
      rc.filterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
      rc.filterWalkableLowHeightSpans(ctx, cfg.walkableHeight, solid);

      chf = rc.allocCompactHeightfield();
      if (!rc.buildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, solid, chf)) return null;
      if (!rc.erodeWalkableArea(ctx, cfg.walkableRadius, chf)) return null;
      if (!rc.buildDistanceField(ctx, chf)) return null;
      if (!rc.buildRegions(ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return null;
      cset = rc.allocContourSet();
      if (!rc.buildContours(ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, cset, R.RC_CONTOUR_TESS_WALL_EDGES))
        return null;
      if (cset.get_nconts() === 0) return null;
      pmesh = rc.allocPolyMesh();
      if (!rc.buildPolyMesh(ctx, cset, cfg.maxVertsPerPoly, pmesh)) return null;
      dmesh = rc.allocPolyMeshDetail();
      if (!rc.buildPolyMeshDetail(ctx, pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh)) return null;
      const npolys = pmesh.get_npolys();
      if (npolys === 0) return null;
      if (pmesh.get_nverts() >= 0xffff) {
        console.error(`Navigation: tile (${tx}, ${tz}) has ${pmesh.get_nverts()} vertices, more than a tile holds; lower tileCells`);
        return null;
      }
      // A polygon with no flag is rejected by every query filter: walkable ground gets one.
      const walkable = rc.get_WALKABLE_AREA();
      for (let i = 0; i < npolys; ++i) pmesh.set_flags(i, pmesh.get_areas(i) === walkable ? kWalkFlag : 0);

      const params = keep(new R.dtNavMeshCreateParams());
      builder.setPolyMeshCreateParams(params, pmesh);
      builder.setPolyMeshDetailCreateParams(params, dmesh);
      params.set_offMeshConCount(0);
      params.set_userId(0);
      params.set_walkableHeight(s.agentHeight);
      params.set_walkableRadius(s.agentRadius);
      params.set_walkableClimb(s.agentMaxClimb);
      params.set_tileX(tx);
      params.set_tileY(tz);
      params.set_tileLayer(0);
      params.set_cs(cfg.cs);
      params.set_ch(cfg.ch);
      params.set_buildBvTree(true);
      const made = keep(builder.createNavMeshData(params));
      if (!made.get_success()) return null;
      return made.get_navMeshData();
    } finally {
      rc.freeHeightfield(solid);
      if (chf) rc.freeCompactHeightfield(chf);
      if (cset) rc.freeContourSet(cset);
      if (pmesh) rc.freePolyMesh(pmesh);
      if (dmesh) rc.freePolyMeshDetail(dmesh);
      for (const o of owned) R.destroy(o);
    }
  }

  // ---- one backend: its mesh, query, crowd and agents -----------------------------------------

  class World {
    constructor() {
      this.settings = null;
      this.grid = null;
      this.mesh = null;
      this.query = null;
      this.crowd = null;
      this.filter = new R.dtQueryFilter();
      this.crowdCapacity = 64;
      this.crowdRadius = 0;
      this.agents = new Map();
      this.nextId = 1;
    }

    dispose() {
      this.freeMesh();
      R.destroy(this.filter);
    }

    freeMesh() {
      if (this.crowd) { R.destroy(this.crowd); this.crowd = null; }
      if (this.query) { freeQuery(this.query); this.query = null; }
      if (this.mesh) { freeMesh(this.mesh); this.mesh = null; }
    }

    bake(settings, volumes) {
      const report = { full: true, tiles: 0, polygons: 0 };
      const grid = gridFor(settings, volumes);
      const sameMesh = this.mesh && sameGrid(grid, this.grid) && sameSettings(settings, this.settings);
      this.settings = settings;
      this.grid = grid;
      if (!sameMesh) {
        this.freeMesh();
        if (grid.tilesX === 0) return report;  // nothing solid at all: no mesh
        const tiles = grid.tilesX * grid.tilesZ;
        const tileBits = Math.min(Math.ceil(Math.log2(tiles)), 14);
        const params = new R.dtNavMeshParams();
        for (let k = 0; k < 3; ++k) params.set_orig(k, grid.origin[k]);
        params.set_tileWidth(grid.tileWorld);
        params.set_tileHeight(grid.tileWorld);
        params.set_maxTiles(1 << tileBits);
        params.set_maxPolys(1 << (22 - tileBits));
        const mesh = new R.NavMesh(), query = new R.NavMeshQuery();
        const ok = mesh.initTiled(params) && !failed(query.init(mesh, kQueryNodes));
        R.destroy(params);
        if (!ok) {
          console.error(`Navigation: could not set up a mesh of ${grid.tilesX} × ${grid.tilesZ} tiles`);
          freeMesh(mesh);
          freeQuery(query);
          return report;
        }
        this.mesh = mesh;
        this.query = query;
      }
      for (let z = 0; z < grid.tilesZ; ++z)
        for (let x = 0; x < grid.tilesX; ++x) this.buildTileAt(x, z, volumes, report);
      report.polygons = this.countPolygons();
      if (!sameMesh) this.remakeCrowd();
      return report;
    }

    rebuild(volumes, changed) {
      if (!this.mesh) return this.bake(this.settings, volumes);
      const s = this.settings, g = this.grid;
      // A tile is built from what reaches into its border: a change that near touches it.
      const border = (Math.ceil(s.agentRadius / s.cellSize - 1e-4) + 3) * s.cellSize;
      const lowest = g.origin[1], highest = g.top - s.agentHeight;
      const gridMax = [g.origin[0] + g.tilesX * g.tileWorld, highest, g.origin[2] + g.tilesZ * g.tileWorld];
      const dirty = new Set();
      const tile = (v, origin, count) => Math.min(Math.max(Math.floor((v - origin) / g.tileWorld), 0), count - 1);
      for (const b of changed) {
        if (b.min[0] < g.origin[0] || b.min[2] < g.origin[2] || b.max[0] > gridMax[0] || b.max[2] > gridMax[2] ||
            b.min[1] < lowest || b.max[1] > highest)
          return this.bake(s, volumes);  // beyond the grid: the grid grows
        const x0 = tile(b.min[0] - border, g.origin[0], g.tilesX), x1 = tile(b.max[0] + border, g.origin[0], g.tilesX);
        const z0 = tile(b.min[2] - border, g.origin[2], g.tilesZ), z1 = tile(b.max[2] + border, g.origin[2], g.tilesZ);
        for (let z = z0; z <= z1; ++z)
          for (let x = x0; x <= x1; ++x) dirty.add(z * g.tilesX + x);
      }
      if (dirty.size * 2 > g.tilesX * g.tilesZ) return this.bake(s, volumes);
      const report = { full: false, tiles: 0, polygons: 0 };
      for (const key of [...dirty].sort((a, b) => a - b)) this.buildTileAt(key % g.tilesX, Math.floor(key / g.tilesX), volumes, report);
      report.polygons = this.countPolygons();
      return report;
    }

    buildTileAt(x, z, volumes, report) {
      const old = this.mesh.getTileRefAt(x, z, 0);
      if (old) this.mesh.removeTile(old);  // frees the tile's data (the result is the library's)
      const data = buildTile(this.settings, this.grid, x, z, volumes);
      ++report.tiles;
      if (!data) return;
      const ref = new R.UnsignedIntRef();
      const status = this.mesh.addTile(data, R.DT_TILE_FREE_DATA, 0, ref);
      R.destroy(ref);
      if (failed(status)) {
        console.error(`Navigation: tile (${x}, ${z}) could not join the mesh`);
        R.destroy(data);  // frees the tile data
        return;
      }
      data.set_isView(true);  // the mesh owns the data now
      R.destroy(data);
    }

    countPolygons() {
      let count = 0;
      const max = this.mesh.getMaxTiles();
      for (let i = 0; i < max; ++i) {
        const tile = this.mesh.getTile(i);
        if (R.getPointer(tile) === 0) continue;
        const header = tile.get_header();
        if (R.getPointer(header) !== 0) count += header.get_polyCount();
      }
      return count;
    }

    // The nearest polygon by plain distance within the box (not findNearestPoly, which prefers
    // any polygon straight above or below: a point on the ground inside a crate would go onto the
    // crate's top). [ref, point] or null.
    nearest(point, half) {
      if (!this.query) return null;
      this.query.queryPolygons(point, half, this.filter, polys, polyCount, kMaxQueryPolys);
      const count = polyCount.get_value();
      let best = 0, bestDistance = 0, at = null;
      for (let i = 0; i < count; ++i) {
        const ref = polys.get(i);
        if (failed(this.query.closestPointOnPoly(ref, point, closest, overPoly))) continue;
        const c = [closest.get_x(), closest.get_y(), closest.get_z()];
        if (Math.abs(c[1] - point[1]) > half[1]) continue;
        const d = (c[0] - point[0]) ** 2 + (c[1] - point[1]) ** 2 + (c[2] - point[2]) ** 2;
        if (best && d >= bestDistance) continue;
        best = ref;
        bestDistance = d;
        at = c;
      }
      return best ? [best, at] : null;
    }

    findPath(from, to, half) {
      const out = { found: false, complete: false, corners: [] };
      const a = this.nearest(from, half), b = this.nearest(to, half);
      if (!a || !b) return out;
      // NOTE: no destructuring here: the link's JavaScript minifier mangles it.
      const startRef = a[0], start = a[1], endRef = b[0];
      let end = b[1];
      if (failed(this.query.findPath(startRef, endRef, start, end, this.filter, pathPolys, kMaxPathPolys))) return out;
      const count = pathPolys.get_size();
      if (count === 0) return out;
      out.found = true;
      out.complete = pathPolys.get(count - 1) === endRef;
      if (!out.complete) {
        this.query.closestPointOnPoly(pathPolys.get(count - 1), end, closest, overPoly);
        end = [closest.get_x(), closest.get_y(), closest.get_z()];
      }
      this.query.findStraightPath(start, end, pathPolys, straight, straightFlags, straightRefs, straightCount, kMaxCorners, 0);
      for (let i = 0; i < straightCount.get_value(); ++i)
        out.corners.push([straight.get(i * 3), straight.get(i * 3 + 1), straight.get(i * 3 + 2)]);
      return out;
    }

    // ---- agents ----

    crowdParams(p) {
      const c = new R.dtCrowdAgentParams();
      c.set_radius(p.radius);
      c.set_height(p.height);
      c.set_maxAcceleration(p.acceleration);
      c.set_maxSpeed(p.speed);
      c.set_collisionQueryRange(p.radius * 12.0);
      c.set_pathOptimizationRange(p.radius * 30.0);
      c.set_updateFlags(kCrowdFlags);
      c.set_obstacleAvoidanceType(0);
      c.set_separationWeight(2.0);
      c.set_queryFilterType(0);
      return c;
    }

    addToCrowd(agent, position) {
      const params = this.crowdParams(agent.params);
      agent.index = this.crowd.addAgent(position, params);
      R.destroy(params);
    }

    remakeCrowd() {
      if (this.crowd) { R.destroy(this.crowd); this.crowd = null; }
      for (const agent of this.agents.values()) agent.index = -1;
      if (!this.mesh) return;
      while (this.agents.size > this.crowdCapacity) this.crowdCapacity *= 2;
      this.crowdRadius = this.settings.agentRadius;
      for (const agent of this.agents.values()) this.crowdRadius = Math.max(this.crowdRadius, agent.params.radius);
      const crowd = new R.dtCrowd();
      if (!crowd.init(this.crowdCapacity, this.crowdRadius, this.mesh.getNavMesh())) {
        console.error(`Navigation: could not set up a crowd of ${this.crowdCapacity} agents`);
        R.destroy(crowd);
        return;
      }
      const avoidance = crowd.getObstacleAvoidanceParams(0);
      avoidance.set_velBias(0.5);
      avoidance.set_adaptiveDivs(5);
      avoidance.set_adaptiveRings(2);
      avoidance.set_adaptiveDepth(2);
      crowd.setObstacleAvoidanceParams(0, avoidance);
      this.crowd = crowd;
      for (const agent of this.agents.values()) {
        this.addToCrowd(agent, agent.position);
        if (agent.hasTarget && !agent.arrived) this.request(agent);
      }
    }

    crowdAgent(agent) {
      if (!this.crowd || agent.index < 0) return null;
      const a = this.crowd.getEditableAgent(agent.index);
      return R.getPointer(a) === 0 ? null : a;
    }

    request(agent) {
      agent.waiting = false;
      const hit = this.nearest(agent.requested, agent.halfExtents);
      if (!hit || !this.crowd || agent.index < 0) return;
      this.crowd.requestMoveTarget(agent.index, hit[0], hit[1]);
    }

    addAgent(position, params) {
      const id = this.nextId++;
      const agent = { params, index: -1, position, hasTarget: false, arrived: false, requested: [0, 0, 0],
                      halfExtents: [0, 0, 0], waiting: false, searchedFromEnd: false, endSearchedFrom: [0, 0, 0] };
      this.agents.set(id, agent);
      if (!this.mesh) return id;
      if (!this.crowd || this.agents.size > this.crowdCapacity || params.radius > this.crowdRadius) {
        this.remakeCrowd();
        return id;
      }
      this.addToCrowd(agent, position);
      if (agent.index < 0) this.remakeCrowd();
      return id;
    }

    removeAgent(id) {
      const agent = this.agents.get(id);
      if (!agent) return;
      if (this.crowd && agent.index >= 0) this.crowd.removeAgent(agent.index);
      this.agents.delete(id);
    }

    setAgentParams(id, params) {
      const agent = this.agents.get(id);
      if (!agent) return;
      agent.params = params;
      if (!this.crowd || agent.index < 0) return;
      if (params.radius > this.crowdRadius) {
        this.remakeCrowd();
        return;
      }
      const c = this.crowdParams(params);
      this.crowd.updateAgentParameters(agent.index, c);
      R.destroy(c);
    }

    setAgentTarget(id, target, half) {
      const agent = this.agents.get(id);
      if (!agent) return null;
      const hit = this.nearest(target, half);
      if (!hit) return null;
      agent.hasTarget = true;
      agent.arrived = false;
      agent.searchedFromEnd = false;
      agent.requested = target;
      agent.halfExtents = half;
      this.request(agent);
      return hit[1];
    }

    stopAgent(id) {
      const agent = this.agents.get(id);
      if (!agent) return;
      agent.hasTarget = false;
      agent.arrived = false;
      agent.waiting = false;
      if (this.crowd && agent.index >= 0) this.crowd.resetMoveTarget(agent.index);
    }

    warpAgent(id, position) {
      const agent = this.agents.get(id);
      if (!agent) return;
      agent.position = position;
      if (!this.crowd || agent.index < 0) return;
      // The crowd has no warp: the agent is added anew where it now stands.
      this.crowd.removeAgent(agent.index);
      this.addToCrowd(agent, position);
      const a = this.crowdAgent(agent);
      if (a && a.get_state() !== R.DT_CROWDAGENT_STATE_INVALID) agent.position = npos(a);
      if (agent.hasTarget && !agent.arrived) this.request(agent);
    }

    replanAgents() {
      for (const agent of this.agents.values()) {
        if (!agent.hasTarget || agent.arrived) continue;
        agent.searchedFromEnd = false;
        this.request(agent);
      }
    }

    // The mesh keeps the baked radius off walls; a larger agent is pushed off by the difference.
    // NOTE: the library has no findDistanceToWall: rays round the agent find the nearest wall
    // within the difference, and the agent moves straight away from it along the mesh's surface.
    keepOffWalls(agent, a) {
      const extra = agent.params.radius - this.settings.agentRadius;
      if (extra <= 0.01 || a.get_state() !== R.DT_CROWDAGENT_STATE_WALKING) return;
      const at = npos(a);
      const hit = this.nearest(at, [0.1, this.settings.agentHeight * 0.5, 0.1]);
      if (!hit) return;
      let distance = extra, away = null;
      for (let i = 0; i < kWallRays; ++i) {
        const angle = (2 * Math.PI * i) / kWallRays;
        const dir = [Math.cos(angle), 0, Math.sin(angle)];
        rayHit.set_maxPath(0);
        const end = [at[0] + dir[0] * extra, at[1], at[2] + dir[2] * extra];
        if (failed(this.query.raycast(hit[0], at, end, this.filter, 0, rayHit, 0))) continue;
        const t = rayHit.get_t();
        if (t > 1 || t * extra >= distance) continue;
        distance = t * extra;
        away = [-dir[0], 0, -dir[2]];
      }
      if (!away) return;
      const wanted = [at[0] + away[0] * (extra - distance), at[1], at[2] + away[2] * (extra - distance)];
      if (failed(this.query.moveAlongSurface(hit[0], at, wanted, this.filter, movedTo, visited, 16))) return;
      // The corridor follows at the crowd's next update, which moves it along the surface to here.
      a.set_npos(0, movedTo.get_x());
      a.set_npos(2, movedTo.get_z());
    }

    halt(agent, a) {
      this.crowd.resetMoveTarget(agent.index);
      for (let k = 0; k < 3; ++k) { a.set_vel(k, 0); a.set_dvel(k, 0); a.set_nvel(k, 0); }
    }

    step(dt) {
      if (!this.crowd || dt <= 0) return;
      const V = R.DT_CROWDAGENT_TARGET_VALID, END = R.DT_STRAIGHTPATH_END;
      for (const agent of this.agents.values()) {
        const a = this.crowdAgent(agent);
        if (!a || !a.get_active()) continue;
        let speed = agent.params.speed, flags = kCrowdFlags;
        const n = a.get_ncorners();
        const endInSight = agent.hasTarget && a.get_targetState() === V && n > 0 && (a.get_cornerFlags(n - 1) & END);
        if (endInSight) {
          const remaining = remainingOf(a);
          // Brake so as to stop at the stopping distance, as hard as the acceleration allows.
          if (!partialOf(a)) {
            const left = Math.max(0, remaining - agent.params.stoppingDistance);
            speed = Math.min(speed, Math.max(Math.sqrt(2 * agent.params.acceleration * left), kMinBrakeSpeed));
          }
          // Avoidance keeps an agent a radius off the mesh's edges, and an end on an edge would
          // never be reached: the last stretch is walked straight, the mesh still holding it.
          if (remaining < Math.max(1.0, 3.0 * agent.params.radius)) flags &= ~OBSTACLE_AVOIDANCE;
        }
        const params = a.get_params();
        params.set_maxSpeed(speed);
        params.set_updateFlags(flags);
      }
      this.crowd.update(dt, null);
      for (const agent of this.agents.values()) {
        const a = this.crowdAgent(agent);
        if (!a || !a.get_active()) continue;
        this.keepOffWalls(agent, a);
        if (a.get_state() !== R.DT_CROWDAGENT_STATE_INVALID) agent.position = npos(a);
        if (!agent.hasTarget || agent.arrived || agent.waiting) continue;
        const n = a.get_ncorners();
        const ends = a.get_targetState() === V && n > 0 && (a.get_cornerFlags(n - 1) & END);
        const partial = partialOf(a);
        if (ends && !partial && remainingOf(a) <= agent.params.stoppingDistance + kArrivalSlack) {
          agent.arrived = true;
          this.halt(agent, a);
          continue;
        }
        if (ends && partial && remainingOf(a) <= kPartialEndReach) {
          // A long path may have been cut short: search once more from here before waiting.
          if (!agent.searchedFromEnd || dist(agent.position, agent.endSearchedFrom) > kPartialEndReach * 4.0) {
            agent.searchedFromEnd = true;
            agent.endSearchedFrom = agent.position;
            this.request(agent);
          } else {
            agent.waiting = true;
            this.halt(agent, a);
          }
        }
      }
    }

    // [x, y, z, vx, vy, vz, onMesh, path, remaining]
    state(id) {
      const out = [0, 0, 0, 0, 0, 0, 0, PathStatus.None, 0];
      const agent = this.agents.get(id);
      if (!agent) return out;
      out[0] = agent.position[0]; out[1] = agent.position[1]; out[2] = agent.position[2];
      const a = this.crowdAgent(agent);
      if (!a || !a.get_active()) {
        out[7] = agent.hasTarget ? PathStatus.Pending : PathStatus.None;
        return out;
      }
      out[6] = a.get_state() !== R.DT_CROWDAGENT_STATE_INVALID ? 1 : 0;
      out[3] = a.get_vel(0); out[4] = a.get_vel(1); out[5] = a.get_vel(2);
      if (!agent.hasTarget) return out;
      if (agent.arrived) { out[7] = PathStatus.Arrived; return out; }
      if (agent.waiting) { out[7] = PathStatus.Partial; return out; }
      const ts = a.get_targetState();
      if (ts === R.DT_CROWDAGENT_TARGET_VALID) out[7] = partialOf(a) ? PathStatus.Partial : PathStatus.Complete;
      else if (ts === R.DT_CROWDAGENT_TARGET_FAILED) out[7] = PathStatus.Partial;
      else out[7] = PathStatus.Pending;
      out[8] = remainingOf(a);
      return out;
    }
  }

  // The library's NavMesh and NavMeshQuery wrap Detour's objects: both go.
  function freeMesh(mesh) { mesh.destroy(); R.destroy(mesh); }
  function freeQuery(query) { query.destroy(); R.destroy(query); }

  function npos(a) { return [a.get_npos(0), a.get_npos(1), a.get_npos(2)]; }

  // NOTE: the library does not bind dtCrowdAgent::partial. It is the struct's third member, after
  // `active` and `state` (DetourCrowd.h), one byte each; checkAgentLayout confirms the first two.
  function partialOf(a) { return R.HEAPU8[R.getPointer(a) + 2] !== 0; }
  let layoutChecked = false;
  function checkAgentLayout(a) {
    if (layoutChecked) return;
    const p = R.getPointer(a);
    if ((R.HEAPU8[p] !== 0) !== a.get_active() || R.HEAPU8[p + 1] !== a.get_state())
      throw new Error("Navigation: the navigation module's crowd agents are laid out differently from what this build reads");
    layoutChecked = true;
  }

  // Along the agent's next corners to its end, or to its target beyond them.
  function remainingOf(a) {
    checkAgentLayout(a);
    let distance = 0;
    let at = npos(a);
    const n = a.get_ncorners();
    for (let i = 0; i < n; ++i) {
      const corner = [a.get_cornerVerts(i * 3), a.get_cornerVerts(i * 3 + 1), a.get_cornerVerts(i * 3 + 2)];
      distance += dist(at, corner);
      at = corner;
    }
    if (n === 0 || !(a.get_cornerFlags(n - 1) & R.DT_STRAIGHTPATH_END))
      distance += dist(at, [a.get_targetPos(0), a.get_targetPos(1), a.get_targetPos(2)]);
    return distance;
  }

  // ---- what the C++ side calls ----------------------------------------------------------------

  const worlds = new Map();
  let nextWorld = 1;
  const world = (handle) => worlds.get(handle);

  return {
    available() { return library() !== null; },
    create() {
      if (!library()) return 0;
      const handle = nextWorld++;
      worlds.set(handle, new World());
      return handle;
    },
    destroy(handle) {
      const w = world(handle);
      if (!w) return;
      w.dispose();
      worlds.delete(handle);
    },
    bake(handle, settings, volumes) { return world(handle).bake(settings, volumes); },
    rebuild(handle, volumes, changed) { return world(handle).rebuild(volumes, changed); },
    hasMesh(handle) { return world(handle).mesh !== null; },
    nearest(handle, point, half) { const hit = world(handle).nearest(point, half); return hit ? hit[1] : null; },
    findPath(handle, from, to, half) { return world(handle).findPath(from, to, half); },
    addAgent(handle, position, params) { return world(handle).addAgent(position, params); },
    removeAgent(handle, id) { world(handle).removeAgent(id); },
    setAgentParams(handle, id, params) { world(handle).setAgentParams(id, params); },
    setAgentTarget(handle, id, target, half) { return world(handle).setAgentTarget(id, target, half); },
    stopAgent(handle, id) { world(handle).stopAgent(id); },
    warpAgent(handle, id, position) { world(handle).warpAgent(id, position); },
    replanAgents(handle) { world(handle).replanAgents(); },
    step(handle, dt) { world(handle).step(dt); },
    state(handle, id) { return world(handle).state(id); },
  };
})();
