// The page as hosts serve it: under its Content-Security-Policy, when it cannot load, and the
// site's service worker beside other apps and across updates of the site, whole or half done.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { pageScriptHashes, serveDirectory } from './browser.mjs';
import { contrast, visitUntilControlled } from './cases.mjs';
import {
    closeInstruction,
    pressWith,
    record,
    typeIntoField,
    waitForBox,
    waitForBoxGone,
} from './page.mjs';

// The site's own policy, as a strict host would set it; workers and the manifest from the site.
const sitePolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
    "img-src 'self' data:; object-src 'none'; base-uri 'none'; worker-src 'self'; manifest-src 'self'";
const hash = "'sha256-[A-Za-z0-9+/]{43}='";
const singleFilePolicy = new RegExp(`^default-src 'self'; script-src ${hash} 'wasm-unsafe-eval'; ` +
    `style-src ${hash}; img-src 'self' data:; object-src 'none'; base-uri 'none'; worker-src 'self'; manifest-src 'self'$`);
const policyMeta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/;

// What the page says when it cannot run: Russian, English beneath.
const failureTexts = {
    engine: [
        'Этот браузер не может запустить Ormiquanta: в нём нет WebAssembly с исключениями. ' +
            'Откройте страницу в свежей версии Chrome, Edge, Firefox или Safari.',
        'This browser cannot run Ormiquanta: it lacks WebAssembly with exceptions. ' +
            'Open the page in a current Chrome, Edge, Firefox or Safari.',
    ],
    files: [
        'Ormiquanta не загрузилась: файл программы не получен или повреждён. ' +
            'Обновите страницу; если не поможет, сообщите тому, кто разместил сайт.',
        'Ormiquanta did not load: a file of the program is missing or damaged. ' +
            'Reload the page; if that does not help, tell whoever hosts the site.',
    ],
};

const temporary = [];
process.on('exit', () => temporary.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));
function temporaryDirectory(name) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), `ormiquanta-${name}-`));
    temporary.push(dir);
    return dir;
}

function listFiles(root, dir = root) {
    return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
        const file = path.join(dir, entry.name);
        return entry.isDirectory() ? listFiles(root, file) : [path.relative(root, file)];
    });
}

const built = (dir, extension) => listFiles(dir).find((name) => name.startsWith('ormiquanta.') && name.endsWith(extension));

// A script put into a page before anything else in it, ahead of its policy.
const injectFirst = (html, code) => html.replace('<head>', `<head>\n<script>${code}</script>`);

// From Start: words at speed 5, then the error box for "abc", closed again: the program runs.
async function exercise(page, { instruction = true } = {}) {
    if (instruction) await closeInstruction(page);
    await typeIntoField(page, '5');
    await pressWith(page, 'Shift', 'Tab');
    const origin = await page.evaluate(() => performance.now());
    await page.keyboard.press(' ');
    await page.waitForFunction((origin) => window.__ormiquanta.changes.some((c) => c.t > origin),
        { timeout: 10000 }, origin);
    await typeIntoField(page, 'abc');
    await pressWith(page, 'Shift', 'Tab');
    await page.keyboard.press('Enter');
    await waitForBox(page, 'ErrorBox');
    await page.keyboard.press('Escape');
    await waitForBoxGone(page, 'ErrorBox');
}

// Done once a new document is ready. A driver may come back while the old one is still shown
// (WebKit's does, while the service worker answers the load on a busy machine), and that one is
// ready too. Given a minute: on a busy machine the service worker may use all of its own waits
// for the new build (the host's answer, the install, the hand-over) before the load begins.
async function reload(page) {
    await page.evaluate(() => {
        window.__beforeReload = true;
    });
    await page.reload({ waitUntil: 'load' });
    const until = Date.now() + 60000;
    const fresh = () => !window.__beforeReload && document.documentElement.dataset.ready === 'true';
    // Asked while the documents change places, the question may fail: it is asked again.
    while (!(await page.evaluate(fresh).catch(() => false))) {
        if (Date.now() > until) {
            // What the tab shows instead, so that a failure says which way the load went.
            const shown = await page.evaluate(() => JSON.stringify({
                oldDocument: window.__beforeReload === true,
                readyState: document.readyState,
                ready: document.documentElement.dataset.ready ?? null,
                failure: document.querySelector('.load-failure')?.textContent ?? null,
                controller: navigator.serviceWorker?.controller?.state ?? null,
            })).catch((error) => `unreadable: ${error.message}`);
            throw new Error(`no new page was ready within 60 s of a reload: ${shown}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The program's files the page runs (its script, styles and WebAssembly), each with the digest of
// the bytes it gets for that name now, as the page got them.
const runningFiles = (page) =>
    page.evaluate(async () => {
        const name = (url) => new URL(url, location.href).pathname.split('/').pop();
        const names = new Set([
            ...[...document.scripts].filter((s) => s.src).map((s) => name(s.src)),
            ...[...document.querySelectorAll('link[rel=stylesheet]')].map((l) => name(l.href)),
            ...performance.getEntriesByType('resource').map((r) => name(r.name)).filter((n) => n.endsWith('.wasm')),
        ]);
        const files = [];
        for (const file of names) {
            const body = await (await fetch(file)).arrayBuffer();
            const digest = await crypto.subtle.digest('SHA-256', body);
            files.push({ name: file, digest: Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('') });
        }
        return files.sort((a, b) => a.name.localeCompare(b.name));
    });

// Every running file is of build `dir`, and is the very file its name stands for.
async function expectRunning(page, dir, which) {
    const files = await runningFiles(page);
    assert.deepEqual(files.map((f) => path.extname(f.name)).sort(), ['.css', '.js', '.wasm'],
        `${which}: the page runs ${files.map((f) => f.name).join(', ')}`);
    const own = new Set(listFiles(dir));
    for (const file of files) {
        assert.ok(own.has(file.name),
            `${which}: ${file.name} is not of that build (the page runs ${files.map((f) => f.name).join(', ')})`);
        assert.ok(file.digest.startsWith(file.name.split('.')[1]),
            `${which}: ${file.name} came with other bytes (${file.digest.slice(0, 16)})`);
    }
}

const pageStyles = fileURLToPath(new URL('../../../ui/web/page/ormiquanta.css', import.meta.url));

// Two builds of the site: the one built, and another made from the same program with its
// WebAssembly and styles marked, the way the build makes a site (make-site.cmake).
let builds = null;
function siteBuilds(t) {
    if (builds) return builds;
    const buildDir = path.dirname(t.forms.site);
    const root = temporaryDirectory('builds');
    const program = path.join(root, 'program');
    fs.mkdirSync(program);
    fs.copyFileSync(path.join(buildDir, 'program', 'ormiquanta.js'), path.join(program, 'ormiquanta.js'));
    // A custom section, which the engine skips: another WebAssembly file that runs the same.
    const name = Buffer.from('ormiquanta-test-build');
    const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.from('B')]);
    fs.writeFileSync(path.join(program, 'ormiquanta.wasm'), Buffer.concat([
        fs.readFileSync(path.join(buildDir, 'program', 'ormiquanta.wasm')), Buffer.from([0, payload.length]), payload]));
    // The page's own styles, as the build reads them, with a rule added (not a comment: the build
    // ships the styles without their comments); the build adds the panel's after them.
    const styles = path.join(root, 'ormiquanta.css');
    fs.writeFileSync(styles, fs.readFileSync(pageStyles, 'utf8') + '\n:root { --another-build: 1; }\n');
    const site = path.join(root, 'site');
    execFileSync('cmake', [`-DPROGRAM_DIR=${program}`, `-DSITE=${site}`, `-DSTYLES=${styles}`, '-P',
        path.join(buildDir, 'make-site.cmake')], { stdio: 'pipe' });
    builds = { A: t.forms.site, B: site };
    return builds;
}

// A host whose files the case changes while pages are open: deploy() copies a build's files
// over, all of them or those named; replace() puts a build in place of all there was.
async function changingHost() {
    const root = temporaryDirectory('host');
    const server = await serveDirectory(root);
    return {
        url: server.url,
        deploy(dir, names = listFiles(dir)) {
            for (const name of names) {
                fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
                fs.copyFileSync(path.join(dir, name), path.join(root, name));
            }
        },
        replace(dir) {
            fs.rmSync(root, { recursive: true, force: true });
            fs.cpSync(dir, root, { recursive: true });
        },
        put: (name, bytes) => fs.writeFileSync(path.join(root, name), bytes),
        stop: () => server.stop(),
    };
}

// Runs `body` with the two builds and a host of its own, stopped after.
async function withChangingHost(t, body) {
    const host = await changingHost();
    try {
        await body({ ...siteBuilds(t), host });
    } finally {
        await host.stop();
    }
}

// A copy of the single file, changed by `change`, alone in a directory of its own; its path.
function changedSingleFile(t, name, change) {
    const entry = path.join(temporaryDirectory(name), 'ormiquanta.html');
    fs.writeFileSync(entry, change(fs.readFileSync(t.forms.single, 'utf8')));
    return entry;
}

// Runs `body` with `entry` loaded in a new tab, its directory served as it is; stopped after.
async function withServedPage(t, entry, body) {
    const server = await serveDirectory(path.dirname(entry));
    try {
        const page = await t.context.newPage();
        await page.setViewport({ width: 800, height: 600 });
        await page.goto(server.url + path.basename(entry), { waitUntil: 'load' });
        await body(page);
    } finally {
        await server.stop();
    }
}

// The element of the single file that carries its WebAssembly, as base64.
const wasmCarrier = '<script type="application/wasm" id="OrmiquantaWasm">';

// Ways the program cannot load, each with what the page must say (`says`). `site(dir)` damages
// the copy of the site in `dir`; `single(html)` returns the single file's text, damaged; `inject`
// is put into the page's copy to run before its own scripts. `targets` names the forms a way
// applies to, both where it is left out.
const loadFailures = [
    {
        what: 'its WebAssembly missing',
        targets: ['site'],
        says: 'files',
        site: (dir) => fs.rmSync(path.join(dir, built(dir, '.wasm'))),
    },
    {
        what: 'its WebAssembly damaged',
        says: 'files',
        site: (dir) => {
            const file = path.join(dir, built(dir, '.wasm'));
            const bytes = fs.readFileSync(file);
            fs.writeFileSync(file, bytes.subarray(0, bytes.length >> 1));
        },
        single: (html) => {
            // The WebAssembly's first bytes, "\0asm", in the base64 of the element that carries it.
            assert.ok(html.includes(`${wasmCarrier}AGFzbQ`), 'the single file carries no WebAssembly as base64');
            return html.replace(`${wasmCarrier}AGFzbQ`, `${wasmCarrier}AGFzbR`);
        },
    },
    {
        what: 'its WebAssembly not base64',
        targets: ['single'],
        says: 'files',
        single: (html) => {
            assert.ok(html.includes(wasmCarrier), 'the single file has no element carrying its WebAssembly');
            return html.replace(wasmCarrier, `${wasmCarrier}*`);
        },
    },
    {
        what: 'no WebAssembly exceptions in the browser',
        says: 'engine',
        inject: 'delete WebAssembly.Tag;',
    },
    {
        what: 'no WebAssembly in the browser',
        says: 'engine',
        inject: 'delete globalThis.WebAssembly;',
    },
];

export const cases = [
    {
        name: 'under its own Content-Security-Policy, sent also as a header, the page runs and nothing is blocked',
        async run(t) {
            const file = t.target === 'site' ? path.join(t.forms.site, 'index.html') : t.forms.single;
            const policy = fs.readFileSync(file, 'utf8').match(policyMeta)?.[1];
            if (t.target === 'site') assert.equal(policy, sitePolicy, 'the site\'s policy');
            else assert.match(policy ?? '', singleFilePolicy, 'the single file\'s policy');
            // Where the test must put its recorder into the page as a script (WebKit), the header
            // lets that in by its hash; the page's own policy, before which it runs, has no need.
            const header = policy.replace('script-src ', `script-src ${pageScriptHashes().join(' ')} `);
            const server = await serveDirectory(path.dirname(file), { headers: { 'Content-Security-Policy': header } });
            try {
                const page = await t.open({ url: server.url + (t.target === 'site' ? '' : path.basename(file)) });
                await exercise(page);
                assert.deepEqual((await record(page)).violations, [], 'the policy blocked something');
                if (t.target === 'site') {
                    // Loaded again, now through the service worker the policy let in.
                    await page.evaluate(() => navigator.serviceWorker.ready);
                    await reload(page);
                    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller),
                        'the service worker does not control the page');
                    // What the worker kept answers with the host's headers, not only its type.
                    const kept = await page.evaluate(async () =>
                        (await fetch(location.href)).headers.get('Content-Security-Policy'));
                    assert.equal(kept, header, 'the service worker\'s copy of the page lost the host\'s policy');
                    await exercise(page);
                    assert.deepEqual((await record(page)).violations, [], 'the policy blocked something');
                }
                // The policy is in force: code put into the page is refused, and reported.
                const ran = await page.evaluate(async () => {
                    const script = document.createElement('script');
                    script.textContent = 'window.__inlineRan = true;';
                    document.head.append(script);
                    await new Promise((resolve) => setTimeout(resolve, 200));
                    return window.__inlineRan === true;
                });
                assert.equal(ran, false, 'inline code ran: the policy is not in force');
                const reported = (await record(page)).violations;
                assert.ok(reported.length && reported.every((v) => v.startsWith('script-src')),
                    `the refused inline code was not reported as such: ${JSON.stringify(reported)}`);
            } finally {
                await server.stop();
            }
        },
    },
    ...loadFailures.map((failure) => ({
        name: `with ${failure.what}, the page says so in Russian and English and what to do`,
        targets: failure.targets,
        async run(t) {
            let entry;
            if (t.target === 'site') {
                const dir = temporaryDirectory('damaged');
                fs.cpSync(t.forms.site, dir, { recursive: true });
                failure.site?.(dir);
                entry = path.join(dir, 'index.html');
            } else {
                entry = changedSingleFile(t, 'damaged', failure.single ?? ((html) => html));
            }
            if (failure.inject) fs.writeFileSync(entry, injectFirst(fs.readFileSync(entry, 'utf8'), failure.inject));
            await withServedPage(t, entry, async (page) => {
                await page.waitForSelector('#LoadFailure', { timeout: 10000 });
                const shown = await page.$eval('#LoadFailure', (box) => ({
                    role: box.getAttribute('role'),
                    visible: box.getClientRects().length > 0,
                    paragraphs: [...box.querySelectorAll('p:not(.detail)')].map((p) => [p.lang || p.closest('[lang]').lang, p.textContent]),
                    window: !!document.getElementById('Form1'),
                }));
                assert.deepEqual(shown, {
                    role: 'alert',
                    visible: true,
                    paragraphs: [['ru', failureTexts[failure.says][0]], ['en', failureTexts[failure.says][1]]],
                    window: false,
                });
                // Colours of the page's own, as the window's: readable text, and a border that
                // stands out from the page, in every engine.
                const colours = await page.$eval('#LoadFailure', (box) => ({
                    text: getComputedStyle(box).color,
                    face: getComputedStyle(box).backgroundColor,
                    border: getComputedStyle(box).borderTopColor,
                    page: getComputedStyle(document.body).backgroundColor,
                }));
                assert.ok(contrast(colours.text, colours.face) >= 4.5 && contrast(colours.border, colours.page) >= 3,
                    `the message's colours: ${JSON.stringify(colours)}`);
                await t.screenshot(page, `cannot-load-${loadFailures.indexOf(failure)}`);
            });
        },
    })),
    {
        // Uint8Array.fromBase64 is new (2025); the engines the page takes before it decode the
        // single file's WebAssembly with atob.
        name: 'without Uint8Array.fromBase64, the single file decodes its WebAssembly all the same',
        targets: ['single'],
        async run(t) {
            const entry = changedSingleFile(t, 'older', (html) => injectFirst(html, 'delete Uint8Array.fromBase64;'));
            await withServedPage(t, entry, async (page) => {
                await page.waitForSelector('#InstructionBox[open]', { timeout: 10000 });
                assert.deepEqual(await page.evaluate(() => ({
                    decoder: typeof Uint8Array.fromBase64,
                    failure: !!document.getElementById('LoadFailure'),
                    ready: document.documentElement.dataset.ready,
                })), { decoder: 'undefined', failure: false, ready: 'true' });
            });
        },
    },
    {
        // The program takes over the panel the page holds; a page without one of its parts (an
        // old or altered copy) ends the start-up with the reason where the window would be.
        name: 'a page that lacks a part of the panel says why the program cannot start, in its place',
        targets: ['single'],
        async run(t) {
            const entry = changedSingleFile(t, 'partial', (html) => {
                assert.ok(html.includes('id="Edit1Target"'), 'the page has no field target to take away');
                return html.replace('id="Edit1Target"', 'id="Edit1Elsewhere"');
            });
            await withServedPage(t, entry, async (page) => {
                await page.waitForSelector('.startup-failure', { timeout: 10000 });
                assert.deepEqual(await page.$eval('.startup-failure', (alert) => ({
                    role: alert.getAttribute('role'),
                    visible: alert.getClientRects().length > 0,
                    text: alert.textContent,
                    window: !!document.getElementById('Form1'),
                    ready: document.documentElement.dataset.ready ?? null,
                })), {
                    role: 'alert',
                    visible: true,
                    text: 'Ormiquanta: the page has no element "Edit1Target"',
                    window: false,
                    ready: null,
                });
            });
        },
    },
    {
        name: 'the service worker keeps to its own: another app\'s cache and another copy\'s survive visits and an update',
        targets: ['site'],
        async run(t) {
            await withChangingHost(t, async ({ A, B, host }) => {
                host.deploy(A);
                const page = await visitUntilControlled(t, host.url);
                await page.evaluate(async () => {
                    const other = await caches.open('other-app-v1');
                    await other.put('other-app/data.json', new Response('{"kept":true}'));
                    // This site copied to another path of the same host.
                    const copy = await caches.open(`ormiquanta ${new URL('copy/', location.href).href} 0123456789abcdef`);
                    await copy.put('copy/index.html', new Response('the copy'));
            });
            await reload(page);
            host.deploy(B);
            await reload(page);
            await expectRunning(page, B, 'after the update');
            await page.evaluate(async () => {
                const { active } = await navigator.serviceWorker.ready;
                while (active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 50));
            });
            const seen = await page.evaluate(async () => ({
                other: await (await caches.match('other-app/data.json', { cacheName: 'other-app-v1' }))?.text(),
                copy: (await caches.keys()).filter((name) => name.includes('/copy/')).length,
                // Not the site's file: the host answers, not the other app's cache.
                fetched: (await fetch('other-app/data.json')).status,
            }));
            assert.deepEqual(seen, { other: '{"kept":true}', copy: 1, fetched: 404 });
            });
        },
    },
    {
        name: 'a half-done deploy (a new sw.js, then the old WebAssembly under the new name) runs the old build whole, and the next load after it completes runs the new',
        targets: ['site'],
        async run(t) {
            await withChangingHost(t, async ({ A, B, host }) => {
                host.deploy(A);
                const page = await visitUntilControlled(t, host.url);
                await expectRunning(page, A, 'the first build');
                host.deploy(B, ['sw.js']);
                await reload(page);
                await expectRunning(page, A, 'with only the new sw.js');
                host.deploy(B, ['index.html', built(B, '.js'), built(B, '.css')]);
                host.put(built(B, '.wasm'), fs.readFileSync(path.join(A, built(A, '.wasm'))));
                await reload(page);
                await expectRunning(page, A, 'with the old WebAssembly under the new name');
                await closeInstruction(page);
                host.deploy(B);
                await reload(page);
                await expectRunning(page, B, 'the next load after the deploy completed');
                await exercise(page);
            });
        },
    },
    {
        name: 'an open page is not taken over when the browser finds a new build; the next load runs it',
        targets: ['site'],
        async run(t) {
            await withChangingHost(t, async ({ A, B, host }) => {
                host.deploy(A);
                const page = await visitUntilControlled(t, host.url);
                await page.evaluate(() => {
                    window.__controllerChanged = false;
                    navigator.serviceWorker.addEventListener('controllerchange', () => {
                        window.__controllerChanged = true;
                    });
                });
                host.replace(B);
                const found = await page.evaluate(async () => {
                    const registration = await navigator.serviceWorker.getRegistration();
                    await registration.update();
                    const worker = registration.installing ?? registration.waiting;
                    if (!worker) return 'no new worker';
                    while (!['installed', 'activated', 'redundant'].includes(worker.state))
                        await new Promise((resolve) => setTimeout(resolve, 50));
                    await new Promise((resolve) => setTimeout(resolve, 500));
                    return `${worker.state}, ${window.__controllerChanged ? 'taken over' : 'not taken over'}`;
                });
                assert.equal(found, 'installed, not taken over', 'the new build while the page is open');
                await exercise(page);
                await expectRunning(page, A, 'the open page');
                await reload(page);
                await expectRunning(page, B, 'the next load');
            });
        },
    },
    {
        name: 'two tabs across an update: the open one keeps running its build, the new one runs the new build',
        targets: ['site'],
        browsers: ['chromium', 'firefox'],
        cannot: { webkit: 'its WebDriver opens tabs, but the one it switches to stays behind and the first stays visible' },
        async run(t) {
            await withChangingHost(t, async ({ A, B, host }) => {
                host.deploy(A);
                const first = await visitUntilControlled(t, host.url);
                await expectRunning(first, A, 'the open tab');
                await exercise(first);
                host.replace(B);
                const second = await t.open({ url: host.url });
                await expectRunning(second, B, 'the new tab');
                await exercise(second);
                await first.bringToFront();
                await exercise(first, { instruction: false });
                // What it loaded is still there for it, though the host has only the new build.
                await expectRunning(first, A, 'the open tab after the update');
                await reload(first);
                await expectRunning(first, B, 'the first tab, loaded again');
            });
        },
    },
];
