// Starting the browsers and serving the site, shared by the end-to-end tests and the benchmarks.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { launchWebKit } from './webdriver.mjs';

const chromiumPath = '/usr/lib/chromium/chromium';
const firefoxPaths = ['/usr/lib/firefox-esr/firefox-esr', '/usr/bin/firefox-esr'];

export const browserNames = ['chromium', 'firefox', 'webkit'];

// Launches a headless browser with a profile of its own, removed again by close(). WebKit runs on
// an X server of its own, with `preloaded` (functions puppeteer would put into each page before
// its scripts) already in every page served here or copied by preloadedCopy().
export async function launchBrowser(name, { preloaded = [] } = {}) {
    if (name === 'webkit') return launchWebKit({ preloaded });
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `ormiquanta-${name}-`));
    let browser;
    if (name === 'chromium') {
        browser = await puppeteer.launch({
            executablePath: chromiumPath,
            headless: true,
            // The machine has no network: without these Chromium keeps trying to reach its
            // services, and as root it refuses to start with its sandbox.
            args: [
                '--no-sandbox',
                '--disable-gpu',
                '--disable-quic',
                '--no-first-run',
                '--disable-background-networking',
                '--disable-component-update',
                '--disable-sync',
                `--user-data-dir=${profile}`,
            ],
        });
    } else if (name === 'firefox') {
        const executablePath = firefoxPaths.find((candidate) => fs.existsSync(candidate));
        if (!executablePath) throw new Error('firefox-esr is not installed');
        browser = await puppeteer.launch({
            browser: 'firefox',
            executablePath,
            headless: true,
            userDataDir: profile,
            extraPrefsFirefox: {
                // Nothing to fetch here: no updates, reports or suggestions.
                'app.update.enabled': false,
                'browser.safebrowsing.malware.enabled': false,
                'browser.safebrowsing.phishing.enabled': false,
                'datareporting.policy.dataSubmissionEnabled': false,
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
            },
        });
    } else {
        throw new Error(`unknown browser '${name}' (${browserNames.join(', ')})`);
    }
    const close = browser.close.bind(browser);
    browser.close = async () => {
        try {
            await close();
        } finally {
            fs.rmSync(profile, { recursive: true, force: true });
        }
    };
    return browser;
}

const mimeTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

// Scripts put at the start of every page's head, for browsers that cannot do it themselves.
let pageScripts = [];

export function preloadIntoPages(functions) {
    pageScripts = functions;
}

const pageScriptText = (fn) => `(${fn})();`;

function withPageScripts(html) {
    if (!pageScripts.length) return html;
    const scripts = pageScripts.map((fn) => `<script>${pageScriptText(fn)}</script>`).join('');
    return html.replace(/<head>/i, (head) => head + scripts);
}

// The page scripts as a Content-Security-Policy allows them: by their hashes.
export const pageScriptHashes = () =>
    pageScripts.map((fn) => `'sha256-${crypto.createHash('sha256').update(pageScriptText(fn)).digest('base64')}'`);

// The site's service worker keeps only the very files it was built with: with the page scripts
// in the pages, its record of each page is of the page as served.
function withPageDigests(root, worker) {
    if (!pageScripts.length) return worker;
    return worker.replace(/"([^"]+\.html)": "[0-9a-f]{64}"/g, (entry, name) => {
        const file = path.join(root, name);
        if (!fs.existsSync(file)) return entry;
        const served = withPageScripts(fs.readFileSync(file, 'utf8'));
        return `"${name}": "${crypto.createHash('sha256').update(served).digest('hex')}"`;
    });
}

// A copy of the page at `file` with the page scripts in it, beside the original (so that what it
// links to is found); removed by the returned function.
export function preloadedCopy(file) {
    const copy = path.join(path.dirname(file), `.preloaded-${process.pid}-${path.basename(file)}`);
    fs.writeFileSync(copy, withPageScripts(fs.readFileSync(file, 'utf8')));
    return { file: copy, remove: () => fs.rmSync(copy, { force: true }) };
}

// Serves `root` on 127.0.0.1 at a free port, as a plain static host would. stop() closes every
// connection too, so the next request finds nothing listening (the site is then "offline").
// `headers` go with every answer, as a host may add them; with `compress`, each file goes
// gzipped to a browser that takes it so, as most hosts send them (each compressed once, at its
// first request: a host's work is not the page's load).
export async function serveDirectory(directory, { headers = {}, compress = false } = {}) {
    const root = path.resolve(directory);
    const gzipped = new Map();
    const sockets = new Set();
    const requests = [];
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        requests.push(url.pathname);
        let file = path.join(root, decodeURIComponent(url.pathname));
        if (file !== root && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
        fs.readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
                return;
            }
            const type = mimeTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
            if (type.startsWith('text/html')) body = withPageScripts(body.toString('utf8'));
            else if (path.basename(file) === 'sw.js') body = withPageDigests(path.dirname(file), body.toString('utf8'));
            const encoding = {};
            if (compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                const key = `${file}:${fs.statSync(file).mtimeMs}`;
                if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
                body = gzipped.get(key);
                encoding['Content-Encoding'] = 'gzip';
            }
            response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache', ...encoding, ...headers }).end(body);
        });
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return {
        url: `http://127.0.0.1:${port}/`,
        requests,
        async stop() {
            const closed = new Promise((resolve) => server.close(resolve));
            for (const socket of sockets) socket.destroy();
            await closed;
        },
    };
}

// Whether nothing listens at `url` any more.
export function connectionRefused(url) {
    return new Promise((resolve) => {
        const request = http.get(url, (response) => {
            response.resume();
            resolve(false);
        });
        request.on('error', (error) => resolve(error.code === 'ECONNREFUSED'));
    });
}

// The page's two forms in a build folder.
export function buildForms(buildDir) {
    const root = path.resolve(buildDir);
    return { site: path.join(root, 'site'), single: path.join(root, 'ormiquanta.html') };
}
