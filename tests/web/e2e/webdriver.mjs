// WebKit driven over W3C WebDriver (WebKitWebDriver, Debian's webkit2gtk-driver), with MiniBrowser
// on an Xvfb of its own. A small client on node:http, shaped as the part of puppeteer's browser,
// context and page that the cases use, so that one table of cases runs in every engine.
// WebKit's driver has no BiDi: what puppeteer puts into a page before its scripts (the
// recorder) is put into the page by the test's server or into a copy of the single file instead.
import { spawn } from 'node:child_process';
import http from 'node:http';
import fs from 'node:fs';
import net from 'node:net';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The keys the cases press, as WebDriver names them.
const keyCodes = {
    Enter: '\uE007',
    Tab: '\uE004',
    Escape: '\uE00C',
    Delete: '\uE017',
    Backspace: '\uE003',
    ArrowUp: '\uE013',
    ArrowDown: '\uE015',
    ArrowLeft: '\uE012',
    ArrowRight: '\uE014',
    Shift: '\uE008',
    Control: '\uE009',
    Alt: '\uE00A',
    Space: ' ',
};
const keyCode = (key) => keyCodes[key] ?? (/^Key[A-Z]$/.test(key) ? key.slice(3).toLowerCase() : key);

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Starts a process and fails at once if it cannot be started.
function start(command, args, options) {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
    child.stderr.setEncoding('utf8');
    child.output = '';
    child.stderr.on('data', (text) => {
        child.output = (child.output + text).slice(-4000);
    });
    return new Promise((resolve, reject) => {
        child.once('error', reject);
        child.once('spawn', () => resolve(child));
    });
}

// An X server of the test's own, on the first display it finds free.
async function startXvfb() {
    const xvfb = await start('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp']);
    xvfb.stdout.setEncoding('utf8');
    const display = await new Promise((resolve, reject) => {
        let text = '';
        xvfb.stdout.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) resolve(`:${text.trim()}`);
        });
        xvfb.once('exit', () => reject(new Error(`Xvfb ended: ${xvfb.output}`)));
    });
    return { xvfb, display };
}

class WebDriverError extends Error {}

function request(port, method, path, body) {
    const data = body === undefined ? (method === 'POST' ? '{}' : undefined) : JSON.stringify(body);
    return new Promise((resolve, reject) => {
        const outgoing = http.request({
            host: '127.0.0.1',
            port,
            path,
            method,
            headers: data ? { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(data) } : {},
        }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => {
                const text = Buffer.concat(chunks).toString('utf8');
                let answer;
                try {
                    answer = JSON.parse(text || '{}');
                } catch {
                    reject(new WebDriverError(`${method} ${path}: ${text.slice(0, 200)}`));
                    return;
                }
                if (answer.value?.error)
                    reject(new WebDriverError(`${method} ${path}: ${answer.value.error}: ${answer.value.message}`));
                else resolve(answer.value);
            });
        });
        outgoing.on('error', reject);
        if (data) outgoing.write(data);
        outgoing.end();
    });
}

// A function's source and its arguments as a script the driver runs in the page, its result
// handed back (awaited, if a promise).
function asyncScript(source) {
    return `const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve().then(() => (${source}).apply(null, args)).then(
    (value) => done({ value: value === undefined ? null : value, undefined: value === undefined }),
    (error) => done({ error: String(error && error.stack || error) }));`;
}

class Keyboard {
    constructor(page) {
        this.page = page;
        this.held = [];
    }

    // Modifiers are held on this side and sent with each key, so that each action sequence is
    // whole in itself.
    async down(key) {
        this.held.push(keyCode(key));
    }

    async up(key) {
        this.held = this.held.filter((held) => held !== keyCode(key));
    }

    async press(key) {
        const code = keyCode(key);
        await this.keys([
            ...this.held.map((value) => ({ type: 'keyDown', value })),
            { type: 'keyDown', value: code },
            { type: 'keyUp', value: code },
            ...this.held.map((value) => ({ type: 'keyUp', value })).reverse(),
        ]);
    }

    async type(text) {
        await this.keys([...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]));
    }

    async keys(actions) {
        await this.page.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
        await this.page.command('DELETE', '/actions');
    }
}

class Page {
    constructor(context, handle) {
        this.context = context;
        this.handle = handle;
        this.keyboard = new Keyboard(this);
        this.touchscreen = { tap: (x, y) => this.pointer('touch', x, y) };
        this.mouse = { click: (x, y) => this.pointer('mouse', x, y) };
    }

    // Every command goes to this page's window, which the session is switched to first.
    async command(method, path, body) {
        await this.context.switchTo(this.handle);
        return this.context.session(method, path, body);
    }

    browserContext() {
        return this.context;
    }

    async setViewport({ width, height }, { exactly = true } = {}) {
        // With no window manager and a full-screen window, the window's size is the viewport's
        // and what tabs take, once there are two. WebKitGTK keeps windows at least about 334 px
        // wide.
        const wanted = [width, height];
        let shown = await this.evaluate(() => [innerWidth, innerHeight]);
        await this.command('POST', '/window/rect', { x: 0, y: 0, width, height });
        shown = await this.settledViewport(shown, wanted);
        if (shown[0] !== width || shown[1] !== height) {
            await this.command('POST', '/window/rect',
                { x: 0, y: 0, width: 2 * width - shown[0], height: 2 * height - shown[1] });
            shown = await this.settledViewport(shown, wanted);
        }
        if (exactly && (shown[0] !== width || shown[1] !== height))
            throw new Error(`WebKit's viewport is ${shown.join(' × ')}, not ${width} × ${height}`);
    }

    // The viewport once a resize from `before` has reached the page: the window's new size comes
    // a while after the command returns, later on a busy machine, and a correction worked out
    // from the old size would overshoot. Waited for (the size `wanted`, or any change), then
    // until two frames in turn agree; at most 5 s.
    async settledViewport(before, wanted) {
        const deadline = Date.now() + 5000;
        const same = (a, b) => a[0] === b[0] && a[1] === b[1];
        // A frame, or a tenth of a second in a tab that draws none.
        const nextFrame = () => this.evaluate(() => new Promise((resolve) => {
            const read = () => resolve([innerWidth, innerHeight]);
            requestAnimationFrame(read);
            setTimeout(read, 100);
        }));
        let shown = await nextFrame();
        while (Date.now() < deadline && !same(shown, wanted) && same(shown, before)) shown = await nextFrame();
        for (let last = null; Date.now() < deadline && !(last && same(last, shown));) {
            last = shown;
            shown = await nextFrame();
        }
        return shown;
    }

    // The recorder is in every page already; nothing else can be put in before a page's scripts.
    async evaluateOnNewDocument(fn) {
        if (!this.context.browser.preloaded.includes(fn))
            throw new Error('WebKit\'s WebDriver cannot put a script into a page before its own');
    }

    async goto(url) {
        await this.command('POST', '/url', { url });
    }

    async reload() {
        await this.command('POST', '/refresh');
    }

    async bringToFront() {
        await this.context.switchTo(this.handle, true);
    }

    // A function with its arguments, or a script's text, as puppeteer takes them.
    async evaluate(fn, ...args) {
        // A script's text goes in as the script WebDriver runs, not through eval, which a page's
        // Content-Security-Policy refuses.
        if (typeof fn === 'string') return this.evaluateSource(`function () {\n${fn}\n}`);
        return this.evaluateSource(String(fn), ...args);
    }

    async $eval(selector, fn, ...args) {
        const script = `(selector, ...args) => {
            const element = document.querySelector(selector);
            if (!element) throw new Error('no element matches ' + selector);
            return (${fn})(element, ...args);
        }`;
        return this.evaluateSource(script, selector, ...args);
    }

    async evaluateSource(source, ...args) {
        const result = await this.command('POST', '/execute/async', {
script: asyncScript(source), args,
        });
        if (result?.error) throw new Error(`in the page: ${result.error}`);
        return result?.undefined ? undefined : result?.value;
    }

    async $(selector) {
        const found = await this.evaluate((selector) => !!document.querySelector(selector), selector);
        return found ? { selector } : null;
    }

    async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
        const source = typeof fn === 'function' ? String(fn) : `() => (${fn})`;
        const until = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluateSource(source, ...args);
            if (value) return value;
            if (Date.now() > until) throw new Error(`waiting for ${source.slice(0, 80)} took over ${timeout} ms`);
            await sleep(40);
        }
    }

    async waitForSelector(selector, { timeout = 30000 } = {}) {
        await this.waitForFunction((selector) => !!document.querySelector(selector), { timeout }, selector);
    }

    async focus(selector) {
        await this.$eval(selector, (element) => element.focus());
    }

    // A click where a person would click: the element's centre.
    async click(selector) {
        const element = await this.command('POST', '/element', { using: 'css selector', value: selector });
        await this.command('POST', `/element/${Object.values(element)[0]}/click`);
    }

    // WebKitGTK's driver takes a touch pointer but hands the page mouse events.
    async pointer(type, x, y) {
        const actions = [
            { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
        ];
        await this.command('POST', '/actions', {
            actions: [{ type: 'pointer', id: type, parameters: { pointerType: type }, actions }],
        });
        await this.command('DELETE', '/actions');
    }

    async screenshot({ path }) {
        const png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
        fs.writeFileSync(path, png);
        return png;
    }

    // Closing a session's last window ends the session: the context starts a new one if asked.
    async close() {
        if (this.context.pages.length === 1) {
            await this.context.close();
            return;
        }
        await this.command('DELETE', '/window');
        this.context.pages = this.context.pages.filter((page) => page !== this);
        this.context.current = null;
    }
}

// A browser context is a WebDriver session: a MiniBrowser of its own, with a private store.
// The driver runs one session at a time.
class BrowserContext {
    constructor(browser) {
        this.browser = browser;
        this.pages = [];
        this.current = null;
        this.id = null;
    }

    session(method, path, body) {
        return request(this.browser.port, method, `/session/${this.id}${path}`, body);
    }

    async switchTo(handle, always = false) {
        if (this.current === handle && !always) return;
        await this.session('POST', '/window', { handle });
        this.current = handle;
    }

    async newPage() {
        let handle;
        if (!this.id) {
            const created = await request(this.browser.port, 'POST', '/session', {
                capabilities: {
                    alwaysMatch: {
                        browserName: 'MiniBrowser',
                        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation', '--full-screen'] },
                    },
                },
            });
            this.id = created.sessionId;
            this.browser.browserVersion = created.capabilities.browserVersion;
            await this.session('POST', '/timeouts', { script: 60000, pageLoad: 30000 });
            handle = await this.session('GET', '/window');
        } else {
            ({ handle } = await this.session('POST', '/window/new', { type: 'tab' }));
        }
        const page = new Page(this, handle);
        this.pages.push(page);
        await page.bringToFront();
        // A tab behind another cannot be sized: the size asked for counts for the tab in front.
        await page.setViewport({ width: 800, height: 600 }, { exactly: this.pages.length === 1 });
        return page;
    }

    async close() {
        if (this.id) await request(this.browser.port, 'DELETE', `/session/${this.id}`).catch(() => {});
        this.id = null;
        this.pages = [];
        this.current = null;
    }
}

// WebKitWebDriver on an Xvfb of its own; close() ends both.
export async function launchWebKit({ preloaded = [] } = {}) {
    const { xvfb, display } = await startXvfb();
    const port = await freePort();
    let driver;
    try {
        driver = await start('WebKitWebDriver', [`--port=${port}`], { env: { ...process.env, DISPLAY: display } });
        for (let tries = 0; ; ++tries) {
            const ready = await request(port, 'GET', '/status').then((status) => status.ready, () => false);
            if (ready) break;
            if (tries > 100) throw new Error(`WebKitWebDriver did not answer: ${driver.output}`);
            await sleep(50);
        }
    } catch (error) {
        driver?.kill();
        xvfb.kill();
        throw error;
    }
    const contexts = [];
    return {
        port,
        preloaded,
        browserVersion: null,
        // The engine's version, known once a session has started: one is started to learn it.
        async version() {
            if (!this.browserVersion) {
                const context = await this.createBrowserContext();
                await context.newPage();
                await context.close();
            }
            return `MiniBrowser (WebKitGTK) ${this.browserVersion}`;
        },
        async createBrowserContext() {
            const context = new BrowserContext(this);
            contexts.push(context);
            return context;
        },
        defaultBrowserContext() {
            throw new Error('WebKit\'s WebDriver has no profile of its own to open');
        },
        async close() {
            for (const context of contexts) await context.close();
            driver.kill();
            xvfb.kill();
        },
    };
}
