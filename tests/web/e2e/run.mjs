#!/usr/bin/env node
// Runs the end-to-end cases against one form of the page in one browser:
//   node tests/web/e2e/run.mjs --browser chromium|firefox|webkit --target site|single [--build build-web]
//                              [--only TEXT] [--cases cases|hosting]
// The hosted site is served here on 127.0.0.1; the single file is opened from disk. Screenshots
// go to <build>/screenshots/. Ends with "N passed, M failed" and a non-zero exit on a failure.
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { fileURLToPath, pathToFileURL } from 'node:url';


// The browsers are driven through the packages pinned beside this folder; say how to get them.
const packages = fileURLToPath(new URL('../node_modules/puppeteer-core', import.meta.url));
if (!fs.existsSync(packages)) {
    console.error(`${packages} is missing: run 'npm ci' in tests/web first (make web-test-deps)`);
    console.log('0 passed, 1 failed');
    process.exit(1);
}
const { browserNames, buildForms, launchBrowser, preloadedCopy, preloadIntoPages, serveDirectory } =
    await import('./browser.mjs');
const { installRecorder, openPage } = await import('./page.mjs');

const { values: options } = parseArgs({
    options: {
        browser: { type: 'string', default: 'chromium' },
        target: { type: 'string', default: 'site' },
        build: { type: 'string', default: 'build-web' },
        only: { type: 'string' },
        cases: { type: 'string', default: 'cases' },
    },
});
if (!['cases', 'hosting'].includes(options.cases)) throw new Error('--cases is cases or hosting');
const { cases } = await import(`./${options.cases}.mjs`);
if (!browserNames.includes(options.browser)) throw new Error(`--browser is one of ${browserNames.join(', ')}`);
if (!['site', 'single'].includes(options.target)) throw new Error('--target is site or single');

const forms = buildForms(options.build);
const entry = options.target === 'site' ? path.join(forms.site, 'index.html') : forms.single;
if (!fs.existsSync(entry)) {
    console.error(`${entry} is missing: build the page first (make web)`);
    console.log('0 passed, 1 failed');
    process.exit(1);
}
const screenshots = path.join(path.resolve(options.build), 'screenshots');
fs.mkdirSync(screenshots, { recursive: true });

// A liveness bound: a case takes a few seconds quiet, its own waits included.
const caseTimeout = 90000;
const withTimeout = (promise, ms, what) => {
    let timer;
    return Promise.race([
        promise,
        new Promise((_, reject) => {
            timer = setTimeout(() => reject(new Error(`${what} took over ${ms / 1000} s`)), ms);
        }),
    ]).finally(() => clearTimeout(timer));
};

// WebKit's WebDriver cannot put the recorder into a page before the page's own scripts: the
// server here puts it into every page it serves, and the single file is opened as a copy with
// it inside.
const preloaded = options.browser === 'webkit' ? [installRecorder] : [];
preloadIntoPages(preloaded);
const server = options.target === 'site' ? await serveDirectory(forms.site) : null;
const single = options.target === 'single' && preloaded.length ? preloadedCopy(forms.single) : null;
const url = server ? server.url : pathToFileURL(single?.file ?? forms.single).href;
const started = Date.now();
const browser = await launchBrowser(options.browser, { preloaded });
const label = `${options.browser}/${options.target}`;
console.log(`${label}: ${await browser.version()}`);
let passed = 0;
let failed = 0;
let skipped = 0;
try {
    for (const testCase of cases) {
        if (testCase.targets && !testCase.targets.includes(options.target)) continue;
        if (options.only && !testCase.name.includes(options.only)) continue;
        // A case an engine cannot run says so, with the reason, rather than passing.
        if (testCase.browsers && !testCase.browsers.includes(options.browser)) {
            ++skipped;
            const why = testCase.cannot?.[options.browser] ?? `it runs in ${testCase.browsers.join(' and ')} only`;
            console.log(`skip ${label}: ${testCase.name}: ${why}`);
            continue;
        }
        const context = await browser.createBrowserContext();
        const t = {
            browser,
            browserName: options.browser,
            target: options.target,
            context,
            forms,
            url,
            notes: [],
            note(text) {
                this.notes.push(text);
            },
            // A fresh private context, or the profile's own where `context` is 'default'.
            open: ({ viewport, url: at = url, context: which } = {}) => openPage(browser, at, {
                viewport,
                context: which === 'default' ? browser.defaultBrowserContext() : context,
            }),
            async screenshot(page, name) {
                const file = path.join(screenshots, `${options.browser}-${options.target}-${name}.png`);
                await page.screenshot({ path: file });
                this.notes.push(`screenshot ${path.relative(process.cwd(), file)}`);
            },
        };
        const caseStarted = Date.now();
        try {
            await withTimeout(testCase.run(t), caseTimeout, 'the case');
            ++passed;
            console.log(`ok   ${label}: ${testCase.name} (${Date.now() - caseStarted} ms)`);
        } catch (error) {
            ++failed;
            console.log(`FAIL ${label}: ${testCase.name} (${Date.now() - caseStarted} ms)`);
            console.log(`     ${String(error?.message ?? error).split('\n').join('\n     ')}`);
        }
        for (const note of t.notes) console.log(`     ${note}`);
        await withTimeout(context.close(), 10000, 'closing the context').catch((error) =>
            console.log(`     (closing the context: ${error.message})`));
    }
} finally {
    await withTimeout(browser.close(), 15000, 'closing the browser').catch((error) => console.log(error.message));
    await server?.stop();
    single?.remove();
}
console.log(`${label} took ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} not run here (see skip)` : ''}`);
process.exit(failed || !passed ? 1 : 0);
