// Driving the page as a person would, and reading what it shows; used by the cases and the
// benchmarks.
import fs from 'node:fs';
import { createRequire } from 'node:module';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Installed before the page's own scripts run, so nothing is missed: when Start is clicked
// (whatever the key or the pointer), each change of the word display with the word and ink it
// then shows, each message box added, opened, first painted, closed and removed, and a log of
// keys and focus moves for the message of a failing case, and what the page's
// Content-Security-Policy blocked.
export function installRecorder() {
    const record = (window.__ormiquanta = { presses: [], changes: [], dialogs: [], focus: [], violations: [] });
    addEventListener('securitypolicyviolation', (event) =>
        record.violations.push(`${event.effectiveDirective} blocked ${event.blockedURI || 'inline code'}` +
            (event.sourceFile ? ` (${event.sourceFile}:${event.lineNumber})` : '')));
    const describe = (element) => element ? element.id || `${element.localName}.${element.className}` : 'nothing';
    addEventListener('focusin', (event) => record.focus.push(`${performance.now().toFixed(0)} in ${describe(event.target)}`), true);
    addEventListener('focusout', (event) => record.focus.push(
        `${performance.now().toFixed(0)} out ${describe(event.target)} to ${describe(event.relatedTarget)}`), true);
    addEventListener('keydown', (event) => record.focus.push(`${performance.now().toFixed(0)} key ${event.key}`), true);
    addEventListener(
        'click',
        (event) => {
            if (event.target instanceof Element && event.target.closest('#BitBtn1'))
                record.presses.push(performance.now());
        },
        true,
    );
    const observer = new MutationObserver((mutations) => {
        const t = performance.now();
        const label = document.getElementById('Label1');
        let wordChanged = false;
        for (const mutation of mutations) {
            for (const node of mutation.addedNodes)
                if (node.nodeName === 'DIALOG') record.dialogs.push({ id: node.id, event: 'added', t });
            for (const node of mutation.removedNodes)
                if (node.nodeName === 'DIALOG') record.dialogs.push({ id: node.id, event: 'removed', t });
            if (mutation.type === 'attributes' && mutation.attributeName === 'open' &&
                mutation.target.nodeName === 'DIALOG') {
                const box = mutation.target;
                record.dialogs.push({ id: box.id, event: box.open ? 'open' : 'closed', t });
                if (box.open)
                    requestAnimationFrame(() =>
                        record.dialogs.push({ id: box.id, event: 'frame', t: performance.now() }));
            }
            if (label && (mutation.target === label || label.contains(mutation.target))) wordChanged = true;
        }
        if (wordChanged) {
            const spans = label.querySelectorAll('span');
            const shown = spans.length ? spans[spans.length - 1] : label;
            record.changes.push({ t, word: shown.textContent, ink: getComputedStyle(shown).color });
        }
    });
    observer.observe(document, {
        childList: true,
        subtree: true,
        characterData: true,
        attributes: true,
    });
}

// A fresh page in its own browser context, at `url`, with the recorder in place, once the
// window is ready.
export async function openPage(browser, url, { viewport = { width: 800, height: 600 }, context } = {}) {
    const browserContext = context ?? (await browser.createBrowserContext());
    const page = await browserContext.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(installRecorder);
    await page.goto(url, { waitUntil: 'load' });
    await waitUntilReady(page);
    return page;
}

export async function waitUntilReady(page) {
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', {
        timeout: 30000,
    });
}

export async function waitForBox(page, id, timeout = 10000) {
    await page.waitForSelector(`dialog#${id}[open]`, { timeout });
}

// A box is gone once it has left the page: the page gives the focus back to Start then, which
// may come a task after the box closed.
export async function waitForBoxGone(page, id, timeout = 10000) {
    await page.waitForFunction((id) => !document.querySelector(`dialog#${id}`), { timeout }, id);
}

export async function closeInstruction(page) {
    await waitForBox(page, 'InstructionBox');
    await page.keyboard.press('Enter');
    await waitForBoxGone(page, 'InstructionBox');
}

export const focusedId = (page) =>
    page.evaluate(() => {
        const focused = document.activeElement;
        return focused?.id || (focused?.className ? `.${focused.className}` : focused?.nodeName ?? null);
    });

export async function pressWith(page, modifier, key) {
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
}

// From Start, Tab to the field, step to `speed` with the arrows, and Shift+Tab back to Start.
export async function setSpeedByKeyboard(page, speed) {
    await page.keyboard.press('Tab');
    const current = Number(await page.$eval('#Edit1', (field) => field.value));
    const key = speed > current ? 'ArrowUp' : 'ArrowDown';
    for (let i = 0; i < Math.abs(speed - current); ++i) await page.keyboard.press(key);
    await pressWith(page, 'Shift', 'Tab');
}

// Replaces the field's text from the keyboard: Tab to it, select all, type.
export async function typeIntoField(page, text) {
    await page.keyboard.press('Tab');
    await pressWith(page, 'Control', 'KeyA');
    if (text === '') await page.keyboard.press('Delete');
    else await page.keyboard.type(text);
}

// Puts `text` into the focused field the way a paste does: one insertion, with the input
// events a paste fires. Chromium inserts it through the DevTools protocol; over WebDriver BiDi
// the editing command is what there is.
export async function insertText(page, browserName, text) {
    if (browserName === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('Input.insertText', { text });
        await session.detach();
    } else {
        await page.evaluate((text) => document.execCommand('insertText', false, text), text);
    }
}

export const record = (page) => page.evaluate(() => window.__ormiquanta);

export async function lastPress(page) {
    const { presses } = await record(page);
    if (!presses.length) throw new Error('Start was never clicked');
    return presses[presses.length - 1];
}

export async function changesAfter(page, t) {
    const { changes } = await record(page);
    return changes.filter((change) => change.t > t);
}

// What a message box shows: its lines as the page holds them and as they are rendered.
export const boxContents = (page, id) =>
    page.evaluate((id) => {
        const box = document.querySelector(`dialog#${id}`);
        if (!box) return null;
        const rect = box.getBoundingClientRect();
        const lines = [...box.querySelectorAll('.message-text .line')];
        const caption = box.querySelector('.caption');
        return {
            open: box.open,
            modal: box.matches(':modal'),
            visible: box.checkVisibility(),
            rect: { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom },
            viewport: { width: innerWidth, height: innerHeight },
            role: box.getAttribute('role'),
            caption: caption?.textContent ?? null,
            lines: lines.map((line) => line.textContent),
            rendered: lines.map((line) => line.innerText),
            text: box.querySelector('.message-text')?.textContent ?? null,
            focused: document.activeElement?.matches('dialog .ok') ?? false,
            boxes: document.querySelectorAll('dialog[open]').length,
        };
    }, id);

const requireHere = createRequire(import.meta.url);
let axeSource;

// axe-core, loaded into the page from this folder's node_modules.
export async function injectAxe(page) {
    axeSource ??= fs.readFileSync(requireHere.resolve('axe-core/axe.min.js'), 'utf8');
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
}
