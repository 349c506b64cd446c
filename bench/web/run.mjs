#!/usr/bin/env node
// The web page's benchmarks, each beside a bare page measured in the same run, in headless
// Chromium (Element Timing, which presentation is measured by, is Chromium's):
//   node bench/web/run.mjs [--build build-web] [--ticks 24] [--loads 10] [--runs 3]
//                          [--engines chromium,firefox,webkit] [--text repeated|varied]
//                          [--baseline OTHER_BUILD/site] [--only load|huge-text]
// Prints figures and never fails on them; the goals are printed beside them.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { parseArgs } from 'node:util';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { buildForms, launchBrowser, preloadIntoPages, serveDirectory } from '../../tests/web/e2e/browser.mjs';
import { closeInstruction, insertText, pressWith, setSpeedByKeyboard, sleep, waitForBox, waitUntilReady }
    from '../../tests/web/e2e/page.mjs';

const { values: options } = parseArgs({
    options: {
        build: { type: 'string', default: 'build-web' },
        ticks: { type: 'string', default: '24' },
        loads: { type: 'string', default: '10' },
        // Only the load, or only the huge text in each engine (`runs` times each).
        only: { type: 'string' },
        engines: { type: 'string', default: 'chromium,firefox,webkit' },
        runs: { type: 'string', default: '3' },
        text: { type: 'string', default: 'repeated' },
        // A site built from another commit, measured in turn with this one.
        baseline: { type: 'string' },
    },
});
const forms = buildForms(options.build);
const here = path.dirname(fileURLToPath(import.meta.url));
const frame = 1000 / 60;

// Installed before the page's scripts: the Start click, each change of the word display (DOM,
// next frame, and the word's span for Element Timing), each box opened and its first frame, and
// the program's way to running: when its script first hands WebAssembly over to be compiled, and
// when it has it compiled and instantiated.
function installBenchRecorder() {
    const record = (window.__bench = { presses: [], changes: [], painted: [], boxes: [], program: {} });
    const program = record.program;
    const timed = (name, reached) => {
        const original = WebAssembly[name];
        if (typeof original !== 'function') return;
        WebAssembly[name] = function (...args) {
            program.compiling ??= performance.now();
            return original.apply(this, args).then((result) => {
                const t = performance.now();
                for (const key of reached(result)) program[key] ??= t;
                return result;
            });
        };
    };
    // instantiate(bytes) and the streaming form give a module and an instance at once;
    // instantiate(module) only the instance.
    const instantiated = (result) => (result instanceof WebAssembly.Instance ? ['running'] : ['compiled', 'running']);
    timed('compile', () => ['compiled']);
    timed('compileStreaming', () => ['compiled']);
    timed('instantiate', instantiated);
    timed('instantiateStreaming', instantiated);
    addEventListener('click', (event) => {
        if (event.target instanceof Element && event.target.closest('#BitBtn1')) record.presses.push(performance.now());
    }, true);
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
            if (entry.identifier === 'word') record.painted.push({ element: entry.element, t: entry.renderTime });
    }).observe({ type: 'element', buffered: true });
    new MutationObserver((mutations) => {
        const t = performance.now();
        const label = document.getElementById('Label1');
        if (label && mutations.some((m) => m.target === label || label.contains(m.target))) {
            const spans = label.getElementsByTagName('span');
            const change = { t, element: spans[spans.length - 1] ?? null, frame: null };
            record.changes.push(change);
            requestAnimationFrame(() => {
                change.frame = performance.now();
            });
        }
        for (const m of mutations) {
            if (m.attributeName === 'data-ready' && m.target === document.documentElement) record.ready ??= t;
            if (m.attributeName === 'open' && m.target.nodeName === 'DIALOG' && m.target.open) {
                const box = { id: m.target.id, open: t, frame: null };
                record.boxes.push(box);
                requestAnimationFrame(() => {
                    box.frame = performance.now();
                });
            }
        }
    }).observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ['open', 'data-ready'] });
}

// The record, with each change's presentation time looked up by its element.
const readRecord = (page) => page.evaluate(() => {
    const { presses, changes, painted, boxes } = window.__bench;
    return {
        presses,
        boxes,
        changes: changes.map((c) => ({
            t: c.t,
            frame: c.frame,
            painted: painted.find((p) => p.element === c.element)?.t ?? null,
        })),
    };
});

// A slow mobile network: each request 40 ms away, 200 KiB a second down.
const slowNetwork = { offline: false, latency: 40, downloadThroughput: 200 * 1024, uploadThroughput: 100 * 1024 };

async function openBenchPage(browser, url, { ready = true, network = null } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    if (network) {
        const session = await page.createCDPSession();
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions', network);
    }
    await page.evaluateOnNewDocument(installBenchRecorder);
    await page.goto(url, { waitUntil: 'load' });
    if (ready) await waitUntilReady(page);
    return { page, context };
}

const quantile = (values, q) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
};
const summary = (values) => ({ n: values.length, median: quantile(values, 0.5), p99: quantile(values, 0.99), max: Math.max(...values) });
const ms = (v) => (v === undefined || v === null || Number.isNaN(v) ? '   n/a' : v.toFixed(2).padStart(7));

// Lateness of each change against its due time origin + k × period, at the DOM change, at the
// next frame and at presentation.
function lateness(changes, origin, period) {
    const at = { dom: [], frame: [], presented: [] };
    for (const change of changes.filter((c) => c.t > origin)) {
        const due = origin + Math.round((change.t - origin) / period) * period;
        at.dom.push(change.t - due);
        if (change.frame !== null) at.frame.push(change.frame - due);
        if (change.painted !== null) at.presented.push(change.painted - due);
    }
    return at;
}

async function pacePage(browser, siteUrl, period, ticks) {
    const { page, context } = await openBenchPage(browser, siteUrl);
    await closeInstruction(page);
    await setSpeedByKeyboard(page, 6 - period / 500);
    await page.keyboard.press(' ');
    await sleep((ticks + 0.5) * period);
    const record = await readRecord(page);
    await context.close();
    return lateness(record.changes, record.presses.at(-1), period);
}

async function paceBare(browser, bareUrl, period, ticks) {
    const { page, context } = await openBenchPage(browser, `${bareUrl}?pace`);
    const origin = await page.evaluate((period) => window.startBare(period), period);
    await sleep((ticks + 0.5) * period);
    const record = await readRecord(page);
    await context.close();
    return lateness(record.changes, origin, period);
}

async function benchPace(browser, siteUrl, bareUrl, ticks) {
    console.log(`\nPace: lateness of each word change against its due time, ms (${ticks} ticks each)`);
    console.log('period  at            page: median    p99     max |   bare: median    p99     max | p99 page - bare');
    for (const period of [500, 1500]) {
        const n = period === 500 ? ticks : Math.max(20, Math.round(ticks * 0.85));
        const page = await pacePage(browser, siteUrl, period, n);
        const bare = await paceBare(browser, bareUrl, period, n);
        for (const [at, name] of [['dom', 'DOM change'], ['frame', 'next frame'], ['presented', 'presentation']]) {
            const p = page[at].length ? summary(page[at]) : {};
            const b = bare[at].length ? summary(bare[at]) : {};
            console.log(`${String(period).padStart(6)}  ${name.padEnd(13)} ${ms(p.median)} ${ms(p.p99)} ${ms(p.max)} |` +
                `        ${ms(b.median)} ${ms(b.p99)} ${ms(b.max)} | ${ms(p.p99 - b.p99)}` +
                `   (n ${p.n ?? 0}/${b.n ?? 0})`);
        }
        const dom = summary(page.dom).p99 - summary(bare.dom).p99;
        const presented = page.presented.length ? summary(page.presented).p99 : NaN;
        console.log(`        goals: p99 at the DOM change within 1 ms of the bare page: ${dom.toFixed(2)} ms; ` +
            `p99 at presentation within one frame (${frame.toFixed(1)} ms): ${ms(presented).trim()} ms`);
    }
}

// One load in a fresh context: navigation start to the instruction box open and first painted,
// to the first contentful paint (on the page, the window with the box over it: the panel stays
// hidden until the program has taken it over), to the window ready, and to the last
// file fetched.
async function loadOnce(browser, url, network) {
    const { page, context } = await openBenchPage(browser, url, { ready: false, network });
    await page.waitForFunction(() => window.__bench.boxes.some((b) => b.frame !== null), { timeout: 10000 });
    const [box, built, program, fetched, painted] = await page.evaluate(() => [
        window.__bench.boxes[0],
        window.__bench.ready,
        window.__bench.program,
        Math.max(0, ...performance.getEntriesByType('resource').map((r) => r.responseEnd)),
        performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
    ]);
    await context.close();
    return {
        opened: box.open, painted: box.frame, firstPaint: painted, ready: built ?? null, fetched,
        compiling: program.compiling ?? null, compiled: program.compiled ?? null, running: program.running ?? null,
    };
}

const loadKeys = ['opened', 'painted', 'firstPaint', 'ready', 'fetched', 'compiling', 'compiled', 'running'];

// `loads` loads of each page, taken in turns so that the machine's mood falls on all alike.
async function loadTimes(browser, urls, loads, network) {
    const runs = urls.map(() => []);
    for (let i = 0; i < loads; ++i)
        for (const [k, url] of urls.entries()) runs[k].push(await loadOnce(browser, url, network));
    return runs.map((list) => Object.fromEntries(loadKeys.map((key) =>
        [key, summary(list.map((r) => r[key]).filter((v) => v !== null && v !== undefined))])));
}

async function benchLoad(browser, forms, siteUrl, floorUrl, inPageUrl, bareUrl, loads) {
    console.log(`\nLoad: navigation start to the instruction box, ms (median of ${loads} loads each, in turns, each in a fresh context)`);
    console.log('  floor: the smallest program with the same flags that opens the box through emscripten::val;');
    console.log('  bare: a page of HTML and JavaScript only that opens a <dialog> at load');
    console.log("  floor in the page: the page itself, made as it is, with the floor's program in place of its own");
    const bareFile = pathToFileURL(path.join(here, 'bare.html')).href;
    for (const [name, url, floor, bare, network, floorInPage] of [
        ['hosted site', siteUrl, `${floorUrl}floor.html`, `${bareUrl}?dialog`, null, inPageUrl],
        ['single file', pathToFileURL(forms.single).href, pathToFileURL(forms.floorSingle).href, `${bareFile}?dialog`,
            null, pathToFileURL(forms.floorInPageSingle).href],
        // Where the files take their time to come, as on a phone: the size of each then counts,
        // and what the page does while they come (laying out the panel) leaves the way.
        ['hosted site over a slow network (40 ms a request, 200 KiB/s)', siteUrl, `${floorUrl}floor.html`,
            `${bareUrl}?dialog`, slowNetwork, inPageUrl],
    ]) {
        const [page, base, plain, inPage] = await loadTimes(browser, [url, floor, bare, floorInPage], loads, network);
        const ratio = (key) => (page[key].median / base[key].median).toFixed(2);
        console.log(`${name}`);
        console.log(`  box open      page ${ms(page.opened.median)}  floor ${ms(base.opened.median)}  ratio ${ratio('opened')}` +
            `  (goal <= 1.10)   bare ${ms(plain.opened.median)}`);
        console.log(`  box painted   page ${ms(page.painted.median)}  floor ${ms(base.painted.median)}  ratio ${ratio('painted')}` +
            `  (goal <= 1.10)   bare ${ms(plain.painted.median)}`);
        console.log(`  first paint   page ${ms(page.firstPaint.median)} (the window and box)  floor ${ms(base.firstPaint.median)} (the box)`);
        console.log(`  of the page's time: its files all fetched at ${ms(page.fetched.median).trim()}, ` +
            `the window ready (data-ready) at ${ms(page.ready.median).trim()}`);
        // Where the gap opens: before the program's script runs (the page's size, the panel laid
        // out), while its WebAssembly compiles, or in the program itself (the window, the box).
        const way = (times, window) => `compiling from ${ms(times.compiling.median).trim()}, compiled ` +
            `${ms(times.compiled.median).trim()}, running ${ms(times.running.median).trim()}, ` +
            `${window ? `window ready ${ms(times.ready.median).trim()}, ` : ''}box open ${ms(times.opened.median).trim()}`;
        console.log(`  on the way     page: ${way(page, true)}`);
        console.log(`                 floor: ${way(base, false)}`);
        // The page with the floor's program: what the page costs apart from its program.
        console.log(`  floor in the page: box open ${ms(inPage.opened.median).trim()}, ` +
            `${(inPage.opened.median / base.opened.median).toFixed(2)} × the floor; the page ` +
            `${(page.opened.median / inPage.opened.median).toFixed(2)} × it`);
    }
}

function benchSize(forms) {
    console.log('\nSize: each file of the site gzipped at level 9, bytes');
    const files = [];
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
            const file = path.join(dir, entry.name);
            if (entry.isDirectory()) walk(file);
            else files.push(file);
        }
    };
    walk(forms.site);
    let raw = 0;
    let packed = 0;
    for (const file of files.sort()) {
        const body = fs.readFileSync(file);
        const gz = zlib.gzipSync(body, { level: 9 }).length;
        raw += body.length;
        packed += gz;
        console.log(`  ${path.relative(forms.site, file).padEnd(28)} ${String(body.length).padStart(8)} ${String(gz).padStart(8)}`);
    }
    console.log(`  ${'site, in all'.padEnd(28)} ${String(raw).padStart(8)} ${String(packed).padStart(8)}` +
        `  = ${(packed / 1024).toFixed(1)} KB gzipped (goal: <= 64 KB)`);
    // What a first visit fetches: the worker and what it keeps (the page's own files among them).
    const kept = [...fs.readFileSync(path.join(forms.site, 'sw.js'), 'utf8').matchAll(/^ {2}"([^"]+)": "[0-9a-f]{64}"/gm)]
        .map((m) => m[1]);
    const visit = ['sw.js', ...kept].reduce((sum, file) =>
        sum + zlib.gzipSync(fs.readFileSync(path.join(forms.site, file)), { level: 9 }).length, 0);
    console.log(`  ${'a first visit fetches'.padEnd(28)} ${''.padStart(8)} ${String(visit).padStart(8)}` +
        `  = ${(visit / 1024).toFixed(1)} KB gzipped (sw.js and the ${kept.length} files it keeps)`);
    const single = fs.readFileSync(forms.single);
    console.log(`  ${'ormiquanta.html (single)'.padEnd(28)} ${String(single.length).padStart(8)} ` +
        `${String(zlib.gzipSync(single, { level: 9 }).length).padStart(8)}`);
}

// Start pressed with a 1 MB paste in the field, to the error box open and painted.
async function hugeTextOnce(browser, url, isPage) {
    const { page, context } = await openBenchPage(browser, url);
    if (isPage) await closeInstruction(page);
    await page.focus('#Edit1');
    await pressWith(page, 'Control', 'KeyA');
    const unit = 'колебание 0123456789 wave ';
    await insertText(page, 'chromium', unit.repeat(Math.ceil((1 << 20) / unit.length)).slice(0, 1 << 20));
    await page.focus('#BitBtn1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.__bench.boxes.some((b) => b.id !== 'InstructionBox' && b.frame !== null),
        { timeout: 30000 });
    const { presses, boxes } = await readRecord(page);
    await context.close();
    const box = boxes.at(-1);
    return { opened: box.open - presses.at(-1), painted: box.frame - presses.at(-1) };
}

async function benchHugeText(browser, siteUrl, bareUrl) {
    console.log('\nHuge text: a 1 MB paste, Start to the error box, ms (median of 5)');
    for (const [name, url, isPage] of [['page', siteUrl, true], ['bare page, a box with what is in sight', `${bareUrl}?huge`, false]]) {
        const runs = [];
        for (let i = 0; i < 5; ++i) runs.push(await hugeTextOnce(browser, url, isPage));
        const opened = summary(runs.map((r) => r.opened));
        const painted = summary(runs.map((r) => r.painted));
        console.log(`  ${name.padEnd(34)} open ${ms(opened.median)} (max ${ms(opened.max).trim()})   painted ` +
            `${ms(painted.median)} (max ${ms(painted.max).trim()})${isPage ? '   (goal: < 1000)' : ''}`);
    }
}

// The huge text in each engine, pasted as the editing command does (WebKit's field keeps 2^19
// characters of it): the paste, then Start to the error box open and painted, per megabyte the
// field holds, and where that time goes. Installed in the page once it is ready, wrappers mark
// the field's value read, each canvas measureText call, the UTF-16 decoding of strings the
// program hands to the browser, and showModal; the phases lie between those marks.
async function hugeTextInEngineOnce(browser, url, isPage, text) {
    const { page, context } = await openBenchPage(browser, url);
    if (isPage) await closeInstruction(page);
    const inserted = await page.evaluate((text) => {
        const field = document.getElementById('Edit1');
        field.focus();
        field.select();
        const start = performance.now();
        document.execCommand('insertText', false, text);
        const insert = performance.now() - start;
        const marks = (window.__phases = { read: [], measure: { calls: 0, ms: 0, first: null, last: null },
            decode: { calls: 0, ms: 0 }, modal: null });
        const timed = (owner, name, onCall) => {
            const original = owner[name];
            owner[name] = function (...args) {
                const t = performance.now();
                const result = original.apply(this, args);
                onCall(t, performance.now(), args);
                return result;
            };
        };
        const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
        Object.defineProperty(HTMLInputElement.prototype, 'value', {
            ...value,
            get() {
                const t = performance.now();
                const result = value.get.call(this);
                if (this === field) marks.read.push([t, performance.now()]);
                return result;
            },
        });
        timed(CanvasRenderingContext2D.prototype, 'measureText', (t, end) => {
            ++marks.measure.calls;
            marks.measure.ms += end - t;
            marks.measure.first ??= t;
            marks.measure.last = end;
        });
        timed(TextDecoder.prototype, 'decode', (t, end) => {
            ++marks.decode.calls;
            marks.decode.ms += end - t;
        });
        timed(HTMLDialogElement.prototype, 'showModal', (t, end) => {
            marks.modal = [t, end];
        });
        return { insert, held: field.value.length };
    }, text);
    // Start is pressed once the pasted text is drawn, as a user presses it having seen the paste:
    // WebKit draws half a megabyte in a field for up to seconds here, and the box's first frame
    // would otherwise wait for that drawing, which the program neither causes nor can shorten.
    inserted.drawn = await page.evaluate(() => new Promise((resolve) => {
        const start = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - start)));
    }));
    await page.focus('#BitBtn1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.__bench.boxes.some((b) => b.id !== 'InstructionBox' && b.frame !== null),
        { timeout: 120000 });
    const { presses, boxes } = await readRecord(page);
    const marks = await page.evaluate(() => window.__phases);
    await context.close();
    const press = presses.at(-1);
    const box = boxes.at(-1);
    const read = marks.read.filter(([t]) => t >= press)[0] ?? [press, press];
    const measured = marks.measure.first !== null;
    const [modal, modalEnd] = marks.modal ?? [box.open, box.open];
    return {
        ...inserted,
        opened: box.open - press,
        painted: box.frame - press,
        phases: {
            read: read[1] - read[0],
            program: (measured ? marks.measure.first : modal) - read[1],
            measureCalls: marks.measure.calls,
            measureText: marks.measure.ms,
            measuring: measured ? marks.measure.last - marks.measure.first : 0,
            lines: modal - (measured ? marks.measure.last : modal),
            showModal: modalEnd - modal,
            frame: box.frame - modalEnd,
            decodeCalls: marks.decode.calls,
            decode: marks.decode.ms,
        },
    };
}

// The 1 MB text pasted: a phrase over and over, or (`--text varied`) words of every length drawn
// by a seeded generator, so that lines end at every offset and no two lines are alike.
function hugeText(kind) {
    const size = 1 << 20;
    if (kind === 'repeated') {
        const unit = 'колебание 0123456789 wave ';
        return unit.repeat(Math.ceil(size / unit.length)).slice(0, size);
    }
    if (kind !== 'varied') throw new Error(`--text takes repeated or varied, not '${kind}'`);
    const letters = 'абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz0123456789';
    let seed = 20261217;
    const next = (n) => {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        return Math.floor((seed / 2147483648) * n);
    };
    const words = [];
    let length = 0;
    while (length < size) {
        let word = '';
        for (let i = 1 + next(12); i > 0; --i) word += letters[next(letters.length)];
        words.push(word);
        length += word.length + 1;
    }
    return words.join(' ').slice(0, size);
}

async function benchHugeTextInEngines(subjects, engines, runs, kind) {
    const text = hugeText(kind);
    preloadIntoPages([installBenchRecorder]);
    try {
        for (const engine of engines) {
            const browser = await launchBrowser(engine, { preloaded: [installBenchRecorder] });
            try {
                console.log(`\nHuge text in ${await browser.version()}: a 1 MB paste (${kind}), cut to what the field ` +
                    `holds; ms, medians of ${runs}, the pages taking turns`);
                const results = subjects.map(() => []);
                for (let i = 0; i < runs; ++i)
                    for (const [k, [, url, isPage]] of subjects.entries())
                        results[k].push(await hugeTextInEngineOnce(browser, url, isPage, text));
                const median = (list, pick) => summary(list.map(pick)).median;
                const painted = results.map((list) => median(list, (r) => r.painted));
                console.log('  page                          held    paste    drawn     open  painted  per MB held |' +
                    '  read  program measuring (calls, in measureText)  lines showModal  frame');
                for (const [k, [name]] of subjects.entries()) {
                    const list = results[k];
                    const held = list[0].held;
                    const phase = (key) => median(list, (r) => r.phases[key]);
                    console.log(`  ${name.padEnd(26)} ${String(held).padStart(8)} ${ms(median(list, (r) => r.insert))} ` +
                        `${ms(median(list, (r) => r.drawn))} ` +
                        `${ms(median(list, (r) => r.opened))} ${ms(painted[k])} ${ms(painted[k] / (held / (1 << 20)))} |` +
                        `${ms(phase('read'))} ${ms(phase('program'))} ${ms(phase('measuring'))} ` +
                        `(${String(phase('measureCalls')).padStart(5)}, ${ms(phase('measureText')).trim()})` +
                        `${''.padStart(16)}${ms(phase('lines'))} ${ms(phase('showModal'))} ${ms(phase('frame'))}`);
                }
                console.log(`  painted, ratios: ${subjects.slice(1).map(([name], k) =>
                    `page / ${name} ${(painted[0] / painted[k + 1]).toFixed(2)}`).join('; ')}` +
                    '   (goal: under 1000 ms per megabyte held)');
            } finally {
                await browser.close();
            }
        }
    } finally {
        preloadIntoPages([]);
    }
}

const buildDir = path.resolve(options.build);
for (const file of [path.join(forms.site, 'index.html'), forms.single, path.join(buildDir, 'floor', 'floor.html'),
    path.join(buildDir, 'floor-single.html'), path.join(buildDir, 'floor-in-page', 'site', 'index.html'),
    path.join(buildDir, 'floor-in-page', 'ormiquanta.html')])
    if (!fs.existsSync(file)) throw new Error(`${file} is missing: build the page first (make web)`);
// Gzipped, as most hosts send files: what crosses a slow network is what they would send.
const site = await serveDirectory(forms.site, { compress: true });
const bare = await serveDirectory(here, { compress: true });
const floor = await serveDirectory(path.join(buildDir, 'floor'), { compress: true });
forms.floorSingle = path.join(buildDir, 'floor-single.html');
const floorInPage = await serveDirectory(path.join(buildDir, 'floor-in-page', 'site'), { compress: true });
forms.floorInPageSingle = path.join(buildDir, 'floor-in-page', 'ormiquanta.html');
const engines = options.engines.split(',');
const baseline = options.baseline === undefined ? null : await serveDirectory(options.baseline, { compress: true });
const subjects = [
    ['this build', site.url, true],
    ...(baseline ? [['baseline build', baseline.url, true]] : []),
    ['bare page, box of what shows', `${bare.url}bare.html?huge`, false],
];
try {
    if (options.only === 'huge-text') {
        console.log(`Huge text benchmark, ${new Date().toISOString()}`);
        await benchHugeTextInEngines(subjects, engines, Number(options.runs), options.text);
    } else {
        if (options.only !== undefined && options.only !== 'load')
            throw new Error(`--only takes load or huge-text, not '${options.only}'`);
        const browser = await launchBrowser('chromium');
        console.log(`Web benchmarks in ${await browser.version()} (headless, software rendering), ${new Date().toISOString()}`);
        try {
            benchSize(forms);
            await benchLoad(browser, forms, site.url, floor.url, floorInPage.url, `${bare.url}bare.html`,
                Number(options.loads));
            if (options.only !== 'load') {
                await benchHugeText(browser, site.url, `${bare.url}bare.html`);
                await benchPace(browser, site.url, `${bare.url}bare.html`, Number(options.ticks));
            }
        } finally {
            await browser.close();
        }
        if (options.only !== 'load')
            await benchHugeTextInEngines(subjects, engines, Number(options.runs), options.text);
    }
} finally {
    await site.stop();
    await bare.stop();
    await floor.stop();
    await floorInPage.stop();
    await baseline?.stop();
}
