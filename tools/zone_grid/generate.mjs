// Fills the 0.05° zone grid from geo-tz's comprehensive ("all") product and writes the committed
// asset assets/tz/zone_grid.bin (format in platform/zone_lookup/grid_zone_lookup.h).
//
// Every cell is sampled at its centre (25.9 M lookups, split over worker threads; about a microsecond
// each once geo-tz has its geometry in memory). A zone that no cell centre falls in (an enclave or
// island smaller than a cell) would be lost, so afterwards every zone geo-tz knows is checked for in
// the grid; a missing one gets the cell that holds a point inside its own polygon.
//
//   npm ci && node generate.mjs [--workers N] [--out PATH]
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import zlib from 'node:zlib';
import os from 'node:os';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));

export const COLS = 7200;   // 0.05° from -180 eastwards
export const ROWS = 3600;   // 0.05° from +90 southwards
export const STEP = 0.05;
export const TILE = 16;

const cellLat = (r) => 90 - (r + 0.5) * STEP;
const cellLon = (c) => -180 + (c + 0.5) * STEP;

function sampleRows(first, last) {
  const { find, setCache } = require('geo-tz/all');
  setCache({ preload: true });
  const ids = new Map();
  const names = [];
  const cells = new Uint16Array((last - first) * COLS);
  let multi = 0;
  for (let r = first; r < last; r++) {
    const lat = cellLat(r);
    for (let c = 0; c < COLS; c++) {
      const found = find(lat, cellLon(c));
      if (found.length > 1) multi++;
      const name = found[0];
      let id = ids.get(name);
      if (id === undefined) {
        id = names.length;
        names.push(name);
        ids.set(name, id);
      }
      cells[(r - first) * COLS + c] = id;
    }
  }
  return { cells, names, multi };
}

if (!isMainThread) {
  const { first, last } = workerData;
  const result = sampleRows(first, last);
  parentPort.postMessage(result, [result.cells.buffer]);
}

// ---- the enclave guard --------------------------------------------------------------------------

// Every leaf of geo-tz's quad index with the area it covers: either a list of zones that fill the
// whole quad, or a chunk of clipped polygons to test points against.
function* indexLeaves(node, bounds) {
  for (const key of ['a', 'b', 'c', 'd']) {
    const child = node[key];
    if (!child) continue;
    const midLat = (bounds.top + bounds.bottom) / 2;
    const midLon = (bounds.left + bounds.right) / 2;
    const b = { ...bounds };
    if (key === 'a') { b.bottom = midLat; b.left = midLon; }
    if (key === 'b') { b.bottom = midLat; b.right = midLon; }
    if (key === 'c') { b.top = midLat; b.right = midLon; }
    if (key === 'd') { b.top = midLat; b.left = midLon; }
    if (Array.isArray(child) || (child.pos >= 0 && child.len)) yield { bounds: b, leaf: child };
    else yield* indexLeaves(child, b);
  }
}

function bboxOf(geometry) {
  let left = Infinity, right = -Infinity, bottom = Infinity, top = -Infinity;
  const walk = (a) => {
    if (typeof a[0] === 'number') {
      left = Math.min(left, a[0]); right = Math.max(right, a[0]);
      bottom = Math.min(bottom, a[1]); top = Math.max(top, a[1]);
    } else a.forEach(walk);
  };
  walk(geometry.coordinates);
  return { left, right, bottom, top };
}

// Where each zone geo-tz knows can be found: for every zone id, a list of boxes that hold some of it.
function zoneRegions() {
  const geoTzDir = path.join(path.dirname(require.resolve('geo-tz/all')), '..');
  const index = JSON.parse(fs.readFileSync(path.join(geoTzDir, 'data/timezones.geojson.index.json')));
  const geobuf = require('geobuf');
  const Pbf = require('pbf');
  const fd = fs.openSync(path.join(geoTzDir, 'data/timezones.geojson.geo.dat'), 'r');
  const regions = new Map();
  const add = (zone, box) => {
    if (!regions.has(zone)) regions.set(zone, []);
    regions.get(zone).push(box);
  };
  const world = { top: 89.9999, bottom: -89.9999, left: -179.9999, right: 179.9999 };
  for (const { bounds, leaf } of indexLeaves(index.lookup, world)) {
    if (Array.isArray(leaf)) {
      for (const i of leaf) add(index.timezones[i], bounds);
      continue;
    }
    const buf = Buffer.alloc(leaf.len);
    fs.readSync(fd, buf, 0, leaf.len, leaf.pos);
    const chunk = geobuf.decode(new (Pbf.default || Pbf)(buf));
    for (const f of chunk.features) {
      const b = bboxOf(f.geometry);
      add(f.properties.tzid, {
        left: Math.max(b.left, bounds.left), right: Math.min(b.right, bounds.right),
        bottom: Math.max(b.bottom, bounds.bottom), top: Math.min(b.top, bounds.top),
      });
    }
  }
  fs.closeSync(fd);
  return regions;
}

function cellOf(lat, lon) {
  const r = Math.min(ROWS - 1, Math.max(0, Math.floor((90 - lat) / STEP)));
  const c = ((Math.floor((lon + 180) / STEP) % COLS) + COLS) % COLS;
  return r * COLS + c;
}

// Gives each zone that no cell centre fell in the cell of a point that geo-tz places in that zone,
// taking the cell from a zone that keeps other cells.
function guardEnclaves(cells, names) {
  const { find } = require('geo-tz/all');
  const counts = new Map();
  for (let i = 0; i < cells.length; i++) counts.set(cells[i], (counts.get(cells[i]) || 0) + 1);
  const present = new Set(names.filter((_, id) => counts.get(id)));
  const regions = zoneRegions();
  const report = [];
  for (const [zone, boxes] of [...regions].sort()) {
    if (present.has(zone)) continue;
    let placed = null;
    for (const box of boxes) {
      const n = 24;
      for (let i = 0; i <= n && !placed; i++) {
        for (let j = 0; j <= n && !placed; j++) {
          const lat = box.bottom + (box.top - box.bottom) * (i + 0.5) / (n + 1);
          const lon = box.left + (box.right - box.left) * (j + 0.5) / (n + 1);
          if (!(Math.abs(lat) < 90 && Math.abs(lon) < 180)) continue;
          if (find(lat, lon)[0] !== zone) continue;
          const cell = cellOf(lat, lon);
          if (counts.get(cells[cell]) > 1) placed = { lat, lon, cell };
        }
      }
      if (placed) break;
    }
    if (!placed) { report.push(`  ${zone}: no point found, left out`); continue; }
    let id = names.indexOf(zone);
    if (id < 0) { id = names.length; names.push(zone); }
    counts.set(cells[placed.cell], counts.get(cells[placed.cell]) - 1);
    report.push(`  ${zone}: cell at ${placed.lat.toFixed(4)}, ${placed.lon.toFixed(4)} (was ${names[cells[placed.cell]]})`);
    cells[placed.cell] = id;
    counts.set(id, 1);
  }
  return report;
}

// ---- the asset ----------------------------------------------------------------------------------

// Tiles of TILE x TILE cells. A tile inside one zone is its zone id in the index; a mixed tile is a
// block with a small palette of zone ids and a packed palette index per cell. Identical blocks are
// stored once.
function encode(cells, names) {
  const order = names.map((n, i) => [n, i]).sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  const remap = new Uint16Array(names.length);
  order.forEach(([, old], i) => { remap[old] = i; });
  const sorted = order.map(([n]) => n);

  const tilesX = COLS / TILE, tilesY = ROWS / TILE;
  const index = new Uint32Array(tilesX * tilesY);
  const blocks = [];
  let blocksSize = 0;
  const seen = new Map();
  let mixed = 0;
  for (let ty = 0; ty < tilesY; ty++) {
    for (let tx = 0; tx < tilesX; tx++) {
      const ids = new Uint16Array(TILE * TILE);
      const palette = [];
      for (let y = 0; y < TILE; y++) {
        for (let x = 0; x < TILE; x++) {
          const id = remap[cells[(ty * TILE + y) * COLS + tx * TILE + x]];
          let k = palette.indexOf(id);
          if (k < 0) { k = palette.length; palette.push(id); }
          ids[y * TILE + x] = k;
        }
      }
      if (palette.length === 1) { index[ty * tilesX + tx] = palette[0]; continue; }
      mixed++;
      const bits = palette.length <= 2 ? 1 : palette.length <= 4 ? 2 : palette.length <= 16 ? 4 : 8;
      const block = Buffer.alloc(2 + 2 * palette.length + (TILE * TILE * bits) / 8);
      block[0] = bits;
      block[1] = palette.length - 1;
      palette.forEach((id, i) => block.writeUInt16LE(id, 2 + 2 * i));
      const packed = 2 + 2 * palette.length;
      for (let i = 0; i < TILE * TILE; i++) {
        const bit = i * bits;
        block[packed + (bit >> 3)] |= ids[i] << (bit & 7);
      }
      const key = block.toString('latin1');
      let offset = seen.get(key);
      if (offset === undefined) {
        offset = blocksSize;
        seen.set(key, offset);
        blocks.push(block);
        blocksSize += block.length;
      }
      index[ty * tilesX + tx] = (0x80000000 | offset) >>> 0;
    }
  }

  const head = Buffer.alloc(8);
  head.writeUInt16LE(COLS, 0);
  head.writeUInt16LE(ROWS, 2);
  head.writeUInt16LE(TILE, 4);
  head.writeUInt16LE(sorted.length, 6);
  const namesBuf = Buffer.concat(sorted.map((n) => Buffer.concat([Buffer.from([n.length]), Buffer.from(n, 'ascii')])));
  const indexBuf = Buffer.from(index.buffer);
  const sizeBuf = Buffer.alloc(4);
  sizeBuf.writeUInt32LE(blocksSize, 0);
  const body = Buffer.concat([head, namesBuf, indexBuf, sizeBuf, ...blocks]);
  const deflated = zlib.deflateSync(body, { level: 9, memLevel: 9 });
  const file = Buffer.alloc(12);
  file.write('QVZG', 0, 'ascii');
  file.writeUInt32LE(1, 4);
  file.writeUInt32LE(body.length, 8);
  return { file: Buffer.concat([file, deflated]), stats: { zones: sorted.length, mixed, unique: blocks.length, body: body.length } };
}

// Reads the file back the way the app does and compares every cell with what was sampled.
function verify(file, cells, names) {
  if (file.toString('ascii', 0, 4) !== 'QVZG') throw new Error('bad magic');
  const body = zlib.inflateSync(file.subarray(12));
  if (body.length !== file.readUInt32LE(8)) throw new Error('bad body size');
  const cols = body.readUInt16LE(0), tile = body.readUInt16LE(4), count = body.readUInt16LE(6);
  let at = 8;
  const zones = [];
  for (let i = 0; i < count; i++) {
    const n = body[at];
    zones.push(body.toString('ascii', at + 1, at + 1 + n));
    at += 1 + n;
  }
  const tilesX = cols / tile;
  const indexAt = at;
  const blocksAt = indexAt + 4 * tilesX * (ROWS / tile) + 4;
  for (let r = 0; r < ROWS; r++) {
    for (let c = 0; c < COLS; c++) {
      const e = body.readUInt32LE(indexAt + 4 * (Math.floor(r / tile) * tilesX + Math.floor(c / tile)));
      let id = e;
      if (e & 0x80000000) {
        const b = blocksAt + (e & 0x7fffffff);
        const bits = body[b];
        const bit = ((r % tile) * tile + (c % tile)) * bits;
        const k = (body[b + 2 + 2 * (body[b + 1] + 1) + (bit >> 3)] >> (bit & 7)) & ((1 << bits) - 1);
        id = body.readUInt16LE(b + 2 + 2 * k);
      }
      if (zones[id] !== names[cells[r * COLS + c]]) throw new Error(`cell ${r},${c}: ${zones[id]} != ${names[cells[r * COLS + c]]}`);
    }
  }
  console.log('read back: every cell matches');
}

async function main() {
  const args = process.argv.slice(2);
  const opt = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : fallback;
  };
  const workers = Number(opt('--workers', Math.min(4, os.cpus().length)));
  const out = path.resolve(opt('--out', path.join(here, '../../assets/tz/zone_grid.bin')));
  const cellsFile = opt('--cells', null);  // raw cells cache, to re-encode without sampling again

  const started = Date.now();
  let cells, names;
  if (cellsFile && fs.existsSync(cellsFile)) {
    const saved = JSON.parse(fs.readFileSync(cellsFile + '.json'));
    names = saved.names;
    cells = new Uint16Array(fs.readFileSync(cellsFile).buffer.slice(0));
  } else {
    cells = new Uint16Array(COLS * ROWS);
    names = [];
    const ids = new Map();
    const band = Math.ceil(ROWS / (workers * 8));
    const jobs = [];
    for (let first = 0; first < ROWS; first += band) jobs.push([first, Math.min(ROWS, first + band)]);
    let multi = 0;
    const run = () => new Promise((resolve, reject) => {
      const next = () => {
        const job = jobs.shift();
        if (!job) return resolve();
        const w = new Worker(fileURLToPath(import.meta.url), { workerData: { first: job[0], last: job[1] } });
        w.once('message', (r) => {
          multi += r.multi;
          const map = r.names.map((n) => {
            if (!ids.has(n)) { ids.set(n, names.length); names.push(n); }
            return ids.get(n);
          });
          const base = job[0] * COLS;
          for (let i = 0; i < r.cells.length; i++) cells[base + i] = map[r.cells[i]];
          process.stderr.write(`rows ${job[0]}-${job[1]} done, ${((Date.now() - started) / 1000).toFixed(1)} s\n`);
          next();
        });
        w.once('error', reject);
      };
      next();
    });
    await Promise.all(Array.from({ length: workers }, run));
    console.log(`sampled ${COLS * ROWS} cell centres with ${workers} workers in ${((Date.now() - started) / 1000).toFixed(1)} s; ${multi} cells where geo-tz gave more than one zone (first kept)`);
    if (cellsFile) {
      fs.writeFileSync(cellsFile, Buffer.from(cells.buffer));
      fs.writeFileSync(cellsFile + '.json', JSON.stringify({ names }));
    }
  }

  const guardStart = Date.now();
  const report = guardEnclaves(cells, names);
  console.log(`enclave guard: ${report.length} zones had no cell centre (${((Date.now() - guardStart) / 1000).toFixed(1)} s)`);
  for (const line of report) console.log(line);

  const { file, stats } = encode(cells, names);
  verify(file, cells, names);
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, file);
  console.log(`${stats.zones} zones, ${stats.mixed} mixed tiles (${stats.unique} distinct), body ${stats.body} bytes, file ${file.length} bytes -> ${out}`);
  console.log(`total ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

if (isMainThread) main().catch((e) => { console.error(e); process.exit(1); });
