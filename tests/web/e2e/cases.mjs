// The end-to-end cases, run against the hosted site and the single file in each browser.
// Each case gets a browser context of its own and drives the page from the keyboard or by touch.
import assert from 'node:assert/strict';

import {
    boxContents,
    changesAfter,
    closeInstruction,
    focusedId,
    injectAxe,
    insertText,
    installRecorder,
    lastPress,
    pressWith,
    record,
    setSpeedByKeyboard,
    sleep,
    typeIntoField,
    waitForBox,
    waitForBoxGone,
    waitUntilReady,
} from './page.mjs';
import { connectionRefused, serveDirectory } from './browser.mjs';

// The instruction, line by line, with every space it has.
const instructionLines = [
    '              Ormiquanta v1            ',
    '  Называй цвет которым сделана надпись.',
    'З.Ы.   Это не так-то просто ',
];

// The ten trials as the page must show them: word and ink as CSS computes it.
const trials = [
    ['ЧЕРНЫЙ', 'rgb(0, 0, 255)'],
    ['ОРАНЖЕВЫЙ', 'rgb(255, 0, 0)'],
    ['СИНИЙ', 'rgb(255, 255, 255)'],
    ['ЗЕЛЁНЫЙ', 'rgb(0, 0, 0)'],
    ['БЕЛЫЙ', 'rgb(0, 128, 0)'],
    ['ЖЁЛТЫЙ', 'rgb(0, 0, 255)'],
    ['РОЗОВЫЙ', 'rgb(255, 255, 0)'],
    ['КРАСНЫЙ', 'rgb(0, 0, 0)'],
    ['СИНИЙ', 'rgb(255, 255, 255)'],
    ['ЗЕЛЁНЫЙ', 'rgb(128, 128, 128)'],
];
const isTrial = (change) => trials.some(([word, ink]) => word === change.word && ink === change.ink);

const wordDescription = 'Назовите цвет, которым написано слово';
const isolationMarks = /[\u2066-\u2069]/;

// A tick may come this much after its due time and still count as on the grid: up to half a
// period late, where the page itself calls a tick stalled and lets its due point go (WebKit at
// load 14 was 232 ms late at speed 5). A doubled tick (a period early) and a missed one (a period
// late) still show, as a tick out of its turn. Never early: the page asks again for what is left.
const lateness = { early: 3, late: (period) => period / 2 };

// How long a word, a box or a lock the page is waiting for may take to come on a loaded machine:
// a liveness bound, many periods long, not a figure (the benchmarks measure those).
const patience = 10000;

// Waits until `count` words have come after `t`.
async function waitForChanges(page, t, count) {
    await page.waitForFunction((t, count) => window.__ormiquanta.changes.filter((c) => c.t > t).length >= count,
        { timeout: patience }, t, count);
}

// Checks that `changes` fall one per period on the grid laid from `origin`: the k-th change
// due at origin + k × period, none doubled and none missed.
function checkGrid(changes, origin, period) {
    const late = [];
    let expected = 1;
    for (const change of changes) {
        const k = Math.round((change.t - origin) / period);
        const offset = change.t - (origin + k * period);
        const where = `change at +${(change.t - origin).toFixed(1)} ms (${change.word})`;
        assert.ok(offset >= -lateness.early && offset <= lateness.late(period),
            `${where} is off the ${period} ms grid by ${offset.toFixed(1)} ms`);
        assert.notEqual(k, expected - 1, `${where} doubles tick ${k}`);
        // Every tick puts in a new word element, so a word drawn twice running is a change too.
        assert.equal(k, expected, `${where} is tick ${k}, expected tick ${expected}: a tick was missed`);
        assert.ok(isTrial(change), `${where}: '${change.word}' in ${change.ink} is no trial of the table`);
        late.push(offset);
        expected = k + 1;
    }
    return { late, lastTick: expected - 1 };
}

const describeLateness = (late) =>
    late.length ? `lateness ${Math.min(...late).toFixed(1)}..${Math.max(...late).toFixed(1)} ms` : '';

// The space bar's key, by its character: the name 'Space' is unknown to puppeteer over BiDi.
const space = ' ';

// From Start, sets speed 5 and presses Start by `key`; returns the press time.
async function startWordsFromStart(page, key = space) {
    await setSpeedByKeyboard(page, 5);
    assert.equal(await focusedId(page), 'BitBtn1');
    await page.keyboard.press(key);
    return lastPress(page);
}

// Starts words at speed 5 from the keyboard, after the instruction; returns the press time.
async function startWordsAtSpeed5(page, key = space) {
    await closeInstruction(page);
    return startWordsFromStart(page, key);
}

// Role, name, description and value of elements as assistive technology gets them. Chromium:
// its accessibility tree, over the DevTools protocol. Firefox: puppeteer's BiDi side has no
// accessibility tree, so there the roles and names come from axe-core's implementation of the
// accessible name computation over the page's ARIA and HTML.
// Opens the page with a window of `viewport` and brings up the error box for two hundred words.
async function errorBoxForManyWords(t, viewport) {
    const page = await t.open({ viewport });
    await closeInstruction(page);
    await page.focus('#Edit1');
    await pressWith(page, 'Control', 'KeyA');
    await insertText(page, t.browserName, 'word '.repeat(200));
    await page.click('#BitBtn1');
    await waitForBox(page, 'ErrorBox');
    return page;
}

// Where the error box and its text view stand: the view's width, the right end of the room it
// has for text (short of a scroll bar beside it), and the right end of its widest line, each
// line measured whole as drawn (a Range over it: spaces and all), and how many lines there are.
function errorBoxFit(page) {
    return page.$eval('dialog#ErrorBox', (box) => {
        const view = box.querySelector('.message-text');
        const outer = view.getBoundingClientRect();
        const lines = [...box.querySelectorAll('.line')].map((line) => {
            const range = document.createRange();
            range.selectNodeContents(line);
            return Math.max(range.getBoundingClientRect().right, line.getBoundingClientRect().right);
        });
        const whole = box.getBoundingClientRect();
        return {
            width: outer.width,
            view: outer.left + view.clientLeft + view.clientWidth,
            widest: Math.max(...lines),
            lines: lines.length,
            box: [whole.left, whole.top, whole.right, whole.bottom],
        };
    });
}

// Resizes the window and waits until the page has laid itself out for the new size: resize
// events are handled before the frames that follow.
async function resizeWindow(page, viewport) {
    await page.setViewport(viewport);
    await page.waitForFunction((width) => innerWidth === width, {}, viewport.width);
    await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))));
}

async function accessibleNodes(t, page, selectors) {
    if (t.browserName === 'chromium') {
        const session = await page.createCDPSession();
        try {
            const nodes = [];
            for (const selector of selectors) {
                const { result } = await session.send('Runtime.evaluate', {
                    expression: `document.querySelector(${JSON.stringify(selector)})`,
                });
                if (!result.objectId) {
                    nodes.push(null);
                    continue;
                }
                const { nodes: ax } = await session.send('Accessibility.getPartialAXTree', {
                    objectId: result.objectId,
                    fetchRelatives: false,
                });
                const node = ax[ax.length - 1];
                const property = (name) => node.properties?.find((p) => p.name === name)?.value?.value;
                nodes.push({
                    ignored: node.ignored,
                    role: String(node.role?.value ?? '').toLowerCase().replace(/^image$/, 'img'),
                    name: node.name?.value ?? '',
                    description: node.description?.value ?? '',
                    value: node.value?.value === undefined ? undefined : String(node.value.value),
                    // Chromium gives a spinbutton's aria-valuenow as its value.
                    valuenow: property('valuenow') ??
                        (node.role?.value === 'spinbutton' && node.value ? Number(node.value.value) : undefined),
                });
            }
            return nodes;
        } finally {
            await session.detach();
        }
    }
    await injectAxe(page);
    return page.evaluate((selectors) => {
        axe.setup(document);
        try {
            return selectors.map((selector) => {
                const element = document.querySelector(selector);
                if (!element) return null;
                const describedBy = (element.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean);
                const valuenow = element.getAttribute('aria-valuenow');
                return {
                    ignored: !!element.closest('[inert]'),
                    role: axe.commons.aria.getRole(element),
                    name: axe.commons.text.accessibleText(element).trim(),
                    description: describedBy.map((id) => document.getElementById(id)?.textContent ?? '')
                        .join(' ').replace(/\s+/g, ' ').trim(),
                    value: 'value' in element && typeof element.value === 'string' ? element.value : undefined,
                    valuenow: valuenow === null ? undefined : Number(valuenow),
                };
            });
        } finally {
            axe.teardown();
        }
    }, selectors);
}

async function expectAccessible(t, page, expectations) {
    const nodes = await accessibleNodes(t, page, expectations.map((e) => e.selector));
    expectations.forEach((expected, i) => {
        const node = nodes[i];
        assert.ok(node, `${expected.selector} is missing`);
        assert.ok(!node.ignored, `${expected.selector} is hidden from assistive technology`);
        for (const key of ['role', 'name', 'description', 'value', 'valuenow'])
            if (key in expected)
                assert.equal(node[key], expected[key], `${expected.selector}: ${key}`);
        for (const key of ['name', 'description'])
            assert.ok(!isolationMarks.test(node[key] ?? ''), `${expected.selector}: ${key} holds isolation marks`);
    });
}

// axe-core over the page as it stands; serious and critical violations fail. The word
// display's colour contrast is excepted: its ink on the face colour is the stimulus itself
// (yellow and white words must stand on the face colour as they are, the ink being what the
// user names), so no contrast can be asked of it. Everything else in the page is checked.
async function expectNoSeriousAxeViolations(page, state, notes) {
    await injectAxe(page);
    const violations = await page.evaluate(async () => {
        const result = await axe.run(document, { resultTypes: ['violations'] });
        return result.violations.map((violation) => ({
            id: violation.id,
            impact: violation.impact,
            help: violation.help,
            nodes: violation.nodes
                .filter((node) => !(violation.id === 'color-contrast' &&
                    node.target.length === 1 && document.querySelector(node.target[0])?.closest('#Label1')))
                .map((node) => `${node.target.join(' ')} (${node.impact})`),
        })).filter((violation) => violation.nodes.length);
    });
    const serious = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    for (const v of violations.filter((v) => !serious.includes(v)))
        notes.push(`axe (${state}) ${v.impact}: ${v.id} on ${v.nodes.join(', ')}`);
    assert.deepEqual(serious.map((v) => `${v.id} (${v.impact}): ${v.help} on ${v.nodes.join(', ')}`), [],
        `axe found serious violations ${state}`);
}

// Opens the hosted site at `url`, waits until its service worker is active, and loads the page
// again: a worker takes no page over in the middle of a load, so the second load is its first.
export async function visitUntilControlled(t, url, context) {
    const page = await t.open({ url, context });
    const active = await page.evaluate(async () => {
        if (!('serviceWorker' in navigator)) return 'no service workers';
        const registration = await Promise.race([
            navigator.serviceWorker.ready,
            new Promise((resolve) => setTimeout(resolve, 5000)),
        ]);
        return registration ? 'active' : 'no service worker active';
    });
    assert.equal(active, 'active', 'the service worker is not active after the first visit');
    await page.reload({ waitUntil: 'load' });
    await waitUntilReady(page);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller),
        'the service worker does not control the page loaded after the first visit');
    return page;
}

const errorTexts = [
    { typed: 'abc', message: "'abc' is not a valid integer value." },
    { typed: '', message: "'' is not a valid integer value." },
    { typed: '4 ', message: "'4 ' is not a valid integer value." },
    { typed: 'שלום', message: "'שלום' is not a valid integer value." },
];

// What the spinner shows after each key: from the field and from the spinner, up to the top
// and down to the bottom, where it stops.
const arrowSteps = [
    { focus: 'Edit1', key: 'ArrowUp', values: [4, 5, 5] },
    { focus: 'Edit1', key: 'ArrowDown', values: [4, 3, 2, 1, 1] },
    { focus: 'UpDown1', key: 'ArrowUp', values: [2, 3, 4, 5, 5] },
    { focus: 'UpDown1', key: 'ArrowDown', values: [4, 3, 2, 1, 1] },
];

// The window's layout at 100 % zoom: each component's place and size in the client area.
const layoutRectangles = [
    { id: 'Form1Client', left: 0, top: 0, width: 400, height: 297 },
    { id: 'Bevel1', left: 8, top: 40, width: 385, height: 249 },
    { id: 'Label1', left: 9, top: 41, width: 383, height: 247 },
    { id: 'Label2', left: 22, top: 11, width: 48, height: 13 },
    { id: 'BitBtn1', left: 304, top: 8, width: 81, height: 25 },
    { id: 'Edit1', left: 80, top: 8, width: 25, height: 21 },
    { id: 'UpDown1', left: 105, top: 8, width: 16, height: 21 },
];

// WCAG's contrast ratio of two CSS colours as getComputedStyle gives them, each opaque.
export function contrast(a, b) {
    const luminance = (colour) => {
        const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
            const c = Number(v) / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// A caption's text on its bar, and an outer border on what lies around it, as the page draws
// them: the border and the colour behind it, or the bar behind the text.
const captionAndBorderColours = (selectors) => selectors.map(({ caption, frame }) => {
    const style = getComputedStyle(document.querySelector(caption));
    const around = getComputedStyle(document.body);
    const frameStyle = getComputedStyle(document.querySelector(frame));
    return {
        caption, frame,
        text: style.color, bar: style.backgroundColor,
        border: frameStyle.borderTopColor, borderWidth: parseFloat(frameStyle.borderTopWidth), page: around.backgroundColor,
    };
});

export const cases = [
    {
        name: 'the window lays out its components at their places and sizes, with its caption and title',
        async run(t) {
            const page = await t.open();
            const shown = await page.evaluate((ids) => {
                const client = document.getElementById('Form1Client').getBoundingClientRect();
                return {
                    title: document.title,
                    language: document.documentElement.lang,
                    caption: document.getElementById('Form1Caption')?.textContent,
                    rectangles: ids.map((id) => {
                        const r = document.getElementById(id).getBoundingClientRect();
                        return { id, left: r.left - client.left, top: r.top - client.top, width: r.width, height: r.height };
                    }),
                    speed: document.getElementById('Edit1').value,
                    word: document.getElementById('Label1').textContent,
                    label: document.getElementById('Label2').textContent,
                    start: document.getElementById('BitBtn1').textContent,
                };
            }, layoutRectangles.map((r) => r.id));
            assert.deepEqual(
                { title: shown.title, language: shown.language, caption: shown.caption, speed: shown.speed,
                    word: shown.word, label: shown.label, start: shown.start },
                { title: 'Ormiquanta', language: 'ru', caption: 'Ormiquanta by Drevask', speed: '3', word: '',
                    label: 'Скорость', start: 'Старт' });
            const rounded = shown.rectangles.map((r) =>
                Object.fromEntries(Object.entries(r).map(([k, v]) => [k, typeof v === 'number' ? Math.round(v * 2) / 2 : v])));
            assert.deepEqual(rounded, layoutRectangles, 'the layout in CSS px');
        },
    },
    {
        name: 'the captions read at 4.5:1 on their bars, and the window\'s and the boxes\' borders stand out from the page',
        async run(t) {
            const page = await t.open();
            await waitForBox(page, 'InstructionBox');
            const shown = await page.evaluate(captionAndBorderColours, [
                { caption: '#Form1Caption', frame: '#Form1' },
                { caption: 'dialog#InstructionBox .caption', frame: 'dialog#InstructionBox' },
            ]);
            await page.keyboard.press('Enter');
            await waitForBoxGone(page, 'InstructionBox');
            await typeIntoField(page, 'abc');
            await pressWith(page, 'Shift', 'Tab');
            await page.keyboard.press('Enter');
            await waitForBox(page, 'ErrorBox');
            shown.push(...await page.evaluate(captionAndBorderColours,
                [{ caption: 'dialog#ErrorBox .caption', frame: 'dialog#ErrorBox' }]));
            for (const colours of shown) {
                const opaque = (colour) => !/rgba\(.*, 0\)|transparent/.test(colour);
                assert.ok(opaque(colours.bar) && opaque(colours.page), `${colours.caption}: a transparent colour ${JSON.stringify(colours)}`);
                const text = contrast(colours.text, colours.bar);
                assert.ok(text >= 4.5, `${colours.caption}: ${colours.text} on ${colours.bar} is ${text.toFixed(2)}:1`);
                // Non-text contrast: a border that outlines a component wants 3:1.
                const border = contrast(colours.border, colours.page);
                assert.ok(colours.borderWidth >= 1 && border >= 3,
                    `${colours.frame}: its ${colours.borderWidth}px ${colours.border} border on the page's ${colours.page} is ${border.toFixed(2)}:1`);
                t.note(`${colours.caption} ${text.toFixed(1)}:1, ${colours.frame}'s border ${border.toFixed(1)}:1`);
            }
        },
    },
    {
        name: 'the instruction shows at load with its three lines; Return closes it, Start has the focus, and it does not come back',
        async run(t) {
            const page = await t.open();
            await waitForBox(page, 'InstructionBox');
            const box = await boxContents(page, 'InstructionBox');
            assert.ok(box.visible && box.modal, 'the instruction is not shown as a modal box');
            assert.ok(box.rect.left >= 0 && box.rect.top >= 0 && box.rect.right <= box.viewport.width &&
                box.rect.bottom <= box.viewport.height, `the instruction lies outside the viewport: ${JSON.stringify(box.rect)}`);
            assert.equal(box.caption, 'Ormiquanta');
            // The text ends with a line break: an empty last line is that break.
            const trailingBreak = (lines) => (lines.at(-1) === '' ? lines.slice(0, -1) : lines);
            assert.deepEqual(trailingBreak(box.lines), instructionLines, 'the instruction text');
            assert.deepEqual(trailingBreak(box.rendered), instructionLines, 'the instruction as rendered (spaces kept)');
            assert.ok(box.focused, 'OK has not the focus in the instruction');
            assert.equal(box.boxes, 1);
            await page.keyboard.press('Enter');
            await waitForBoxGone(page, 'InstructionBox');
            assert.equal(await focusedId(page), 'BitBtn1', 'focus after the instruction');
            // Another tab comes to the front and goes again; the window is focused anew.
            const other = await page.browserContext().newPage();
            await other.bringToFront();
            await sleep(200);
            await page.bringToFront();
            await page.evaluate(() => {
                dispatchEvent(new FocusEvent('blur'));
                dispatchEvent(new FocusEvent('focus'));
                document.dispatchEvent(new Event('visibilitychange'));
            });
            await sleep(300);
            const { dialogs } = await record(page);
            assert.equal(dialogs.filter((d) => d.id === 'InstructionBox' && d.event === 'open').length, 1,
                'the instruction was opened more than once');
            assert.equal(await page.$('dialog[open]'), null, 'a box is open again');
        },
    },
    {
        name: 'a page opened in a background tab shows the instruction when first brought to the front',
        browsers: ['chromium', 'firefox'],
        cannot: { webkit: 'its WebDriver opens tabs, but the one it switches to stays behind and the first stays visible' },
        async run(t) {
            const page = await t.context.newPage();
            const front = await t.context.newPage();
            await front.bringToFront();
            await page.evaluateOnNewDocument(installRecorder);
            await page.goto(t.url, { waitUntil: 'load' });
            await waitUntilReady(page);
            assert.equal(await page.evaluate(() => document.visibilityState), 'hidden', 'the tab is not in the background');
            await sleep(500);
            assert.equal(await page.$('dialog'), null, 'the instruction showed in a background tab');
            await page.bringToFront();
            await waitForBox(page, 'InstructionBox');
            assert.ok((await boxContents(page, 'InstructionBox')).focused, 'OK has not the focus in the instruction');
            await page.keyboard.press('Escape');
            await waitForBoxGone(page, 'InstructionBox');
            assert.equal(await focusedId(page), 'BitBtn1', 'focus after Escape on the instruction');
        },
    },
    {
        name: 'Tab goes Start, field, spinner; the arrows step from the field and the spinner and stop at 1 and 5',
        async run(t) {
            const page = await t.open();
            await closeInstruction(page);
            const order = [await focusedId(page)];
            for (let i = 0; i < 2; ++i) {
                await page.keyboard.press('Tab');
                order.push(await focusedId(page));
            }
            assert.deepEqual(order, ['BitBtn1', 'Edit1', 'UpDown1'], 'Tab order');
            await pressWith(page, 'Shift', 'Tab');
            assert.equal(await focusedId(page), 'Edit1', 'Shift+Tab from the spinner');
            for (const row of arrowSteps) {
                await page.focus(`#${row.focus}`);
                for (const expected of row.values) {
                    await page.keyboard.press(row.key);
                    const shown = await page.evaluate(() => ({
                        text: document.getElementById('Edit1').value,
                        valuenow: document.getElementById('UpDown1').getAttribute('aria-valuenow'),
                    }));
                    assert.deepEqual(shown, { text: String(expected), valuenow: String(expected) },
                        `${row.key} on ${row.focus}`);
                }
            }
            // The spinner's buttons by mouse, from 1 up to 5 and past both ends.
            for (const [button, expected] of [['down', 1], ['up', 2], ['up', 3], ['up', 4], ['up', 5], ['up', 5]]) {
                await page.click(`#UpDown1 button.${button}`);
                const text = await page.$eval('#Edit1', (field) => field.value);
                assert.equal(text, String(expected), `a click on the spinner's ${button} button`);
            }
        },
    },
    ...[['Space', space], ['Enter', 'Enter']].map(([keyName, key]) => ({
        name: `${keyName} on Start shows words in the table's inks on a grid of whole periods at speed 5${key === 'Enter' ? '; a second press keeps the grid' : ''}`,
        async run(t) {
            const page = await t.open();
            const origin = await startWordsAtSpeed5(page, key);
            const period = 500;
            if (key === 'Enter') {
                // A second Start at the same speed changes nothing, not even the phase.
                await sleep(origin + 2.5 * period - (await page.evaluate(() => performance.now())));
                await page.keyboard.press('Enter');
            }
            await waitForChanges(page, origin, 6);
            const changes = await changesAfter(page, origin);
            const { late, lastTick } = checkGrid(changes, origin, period);
            assert.ok(lastTick >= 6, `only ${lastTick} ticks`);
            t.note(`${changes.length} changes for ${lastTick} ticks, ${describeLateness(late)}`);
            const look = await page.evaluate(() => {
                const label = document.getElementById('Label1');
                const spans = label.querySelectorAll('span');
                const word = spans[spans.length - 1];
                const box = label.getBoundingClientRect();
                const text = word.getBoundingClientRect();
                let face = label;
                while (face && getComputedStyle(face).backgroundColor.match(/rgba\(.*, 0\)|transparent/))
                    face = face.parentElement;
                const style = getComputedStyle(word);
                return {
                    fontSize: parseFloat(style.fontSize),
                    fontWeight: Number(style.fontWeight),
                    centre: [text.left + text.width / 2 - (box.left + box.width / 2),
                        text.top + text.height / 2 - (box.top + box.height / 2)],
                    face: face ? getComputedStyle(face).backgroundColor : 'none',
                    timing: word.getAttribute('elementtiming'),
                };
            });
            assert.ok(Math.abs(look.fontSize - 28 * 96 / 72) < 0.5, `the word is ${look.fontSize}px, not 28pt`);
            assert.ok(look.fontWeight >= 700, 'the word is not bold');
            assert.ok(look.centre.every((d) => Math.abs(d) <= 2), `the word is off centre by ${look.centre}`);
            assert.notEqual(look.face, 'rgb(255, 255, 255)', 'the word stands on white');
            assert.ok(changes.every((c) => c.ink !== look.face), `an ink is the face colour ${look.face}`);
            assert.equal(look.timing, 'word');
            if (key === space) await t.screenshot(page, 'word');
        },
    })),
    {
        name: 'Start at a new speed restarts the pace at the press; 6 halts the words; 2 brings them back at 2 s',
        async run(t) {
            const page = await t.open();
            await closeInstruction(page);
            // The speed is typed first and Start pressed at its moment: typing takes its time
            // on a loaded machine, and the press is what the pace is laid from.
            const typeSpeed = async (speed) => {
                await typeIntoField(page, String(speed));
                await pressWith(page, 'Shift', 'Tab');
            };
            const pressStart = async () => {
                await page.keyboard.press(space);
                return lastPress(page);
            };
            const startAt = async (speed) => {
                await typeSpeed(speed);
                return pressStart();
            };
            const now = () => page.evaluate(() => performance.now());
            const slow = await startAt(3);
            await typeSpeed(5);
            await sleep(slow + 1500 + 700 - (await now()));
            // Mid-period: the next word comes a whole new period after the press.
            const fast = await pressStart();
            await waitForChanges(page, fast, 3);
            // As many words at speed 3 as it had due points before the second press; one fewer
            // where the last came due so near the press that, late, it was rightly cancelled.
            const atThree = (await changesAfter(page, slow)).filter((change) => change.t < fast);
            const due = Math.floor((fast - slow) / 1500);
            const ticksAtThree = checkGrid(atThree, slow, 1500).lastTick;
            assert.ok(ticksAtThree === due || (ticksAtThree === due - 1 && fast - (slow + due * 1500) <= lateness.late(1500)),
                `words at speed 3: ${ticksAtThree} for ${due} due points in the ${(fast - slow).toFixed(0)} ms before the second Start`);
            assert.equal(checkGrid(await changesAfter(page, fast), fast, 500).lastTick >= 3, true,
                'words at speed 5 after the second Start');
            const halted = await startAt(6);
            await sleep(1600);
            assert.deepEqual(await changesAfter(page, halted), [], 'words came at speed 6');
            const resumed = await startAt(2);
            await waitForChanges(page, resumed, 1);
            await sleep(resumed + 1.5 * 2000 - (await now()));
            const atTwo = (await changesAfter(page, resumed)).filter((change) => change.t < resumed + 1.5 * 2000);
            assert.equal(checkGrid(atTwo, resumed, 2000).lastTick, 1,
                'words at speed 2 after speed 6');
        },
    },
    {
        name: 'back from the background, the words go on on the same grid with no burst of missed ones',
        browsers: ['chromium'],
        cannot: {
            firefox: 'its remote protocol cannot freeze a tab as a browser does in the background',
            webkit: 'its WebDriver cannot freeze a tab as a browser does in the background',
        },
        async run(t) {
            const page = await t.open();
            const origin = await startWordsAtSpeed5(page);
            await sleep(1200);
            const other = await t.context.newPage();
            await other.bringToFront();
            assert.equal(await page.evaluate(() => document.visibilityState), 'hidden', 'the tab is not in the background');
            // Headless Chromium hardly slows a hidden tab's timers; frozen, as a browser freezes
            // a background tab to save power, its timeouts wait until it thaws.
            const { changes: before } = await record(page);
            const session = await page.createCDPSession();
            await session.send('Page.setWebLifecycleState', { state: 'frozen' });
            await sleep(3000);
            await session.send('Page.setWebLifecycleState', { state: 'active' });
            await page.bringToFront();
            await waitForChanges(page, before.at(-1).t, 3);
            const changes = [before.at(-1), ...(await changesAfter(page, before.at(-1).t))];
            assert.ok(changes.length >= 4, `only ${changes.length - 1} words after coming back`);
            for (const [i, change] of changes.entries()) {
                if (i === 0) continue;
                const gap = change.t - changes[i - 1].t;
                assert.ok(gap > 250, `two words ${gap.toFixed(1)} ms apart: a burst of missed ones`);
                // The first may be the one the thaw let through late; those after keep the grid.
                if (i === 1) continue;
                const k = Math.round((change.t - origin) / 500);
                const offset = change.t - (origin + k * 500);
                assert.ok(offset >= -lateness.early && offset <= lateness.late(500),
                    `a word after coming back is off the grid by ${offset.toFixed(1)} ms`);
            }
        },
    },
    {
        name: 'in a small window the error box keeps within it, every line within the text view',
        browsers: ['chromium', 'firefox'],
        cannot: { webkit: 'a WebKitGTK window is never narrower than about 334 px, and this one is 300' },
        async run(t) {
            const page = await errorBoxForManyWords(t, { width: 300, height: 480 });
            const fit = await errorBoxFit(page);
            assert.ok(fit.widest <= fit.view + 0.5, `a line runs past the text view: ${JSON.stringify(fit)}`);
            assert.ok(fit.box[0] >= 0 && fit.box[1] >= 0 && fit.box[2] <= 300 && fit.box[3] <= 480,
                `the box runs past the window: ${JSON.stringify(fit)}`);
            // Return answers OK from the scrolled text too, where the focus may rest to scroll it.
            await page.focus('dialog#ErrorBox .message-text');
            await page.keyboard.press('Enter');
            await waitForBoxGone(page, 'ErrorBox');
        },
    },
    {
        name: 'the error box is laid out again when the window is resized, and keeps within it',
        async run(t) {
            const page = await errorBoxForManyWords(t, { width: 900, height: 700 });
            const wide = await errorBoxFit(page);
            assert.ok(wide.width > 300, `the text view in a wide window: ${JSON.stringify(wide)}`);
            // A phone's width: WebKit's window is never narrower than about 334 px.
            await page.setViewport({ width: 360, height: 480 });
            await page.waitForFunction(() => document.querySelector('dialog#ErrorBox .message-text').getBoundingClientRect().width <= 200);
            const narrow = await errorBoxFit(page);
            assert.ok(narrow.widest <= narrow.view + 0.5, `a line runs past the text view: ${JSON.stringify(narrow)}`);
            assert.ok(narrow.box[0] >= 0 && narrow.box[1] >= 0 && narrow.box[2] <= 360 && narrow.box[3] <= 480,
                `the box runs past the resized window: ${JSON.stringify(narrow)}`);
            await page.keyboard.press('Escape');
            await waitForBoxGone(page, 'ErrorBox');
        },
    },
    {
        // Each width wraps the words differently: one where a line's last word just fits and the
        // space after it does not, one where the text scrolls and a scroll bar may take room.
        name: 'at each width every line of the error box, measured whole, keeps within its text view',
        async run(t) {
            const page = await errorBoxForManyWords(t, { width: 900, height: 700 });
            const past = [];
            let scrolled = false;
            for (const viewport of [
                { width: 900, height: 700 },
                { width: 700, height: 700 },
                { width: 640, height: 700 },
                { width: 560, height: 700 },
                { width: 400, height: 700 },
                // WebKit's window takes a new width, but not always a new height with it.
                { width: 360, height: 700 },
            ]) {
                await resizeWindow(page, viewport);
                const fit = await errorBoxFit(page);
                if (fit.widest > fit.view + 0.5) past.push({ window: viewport.width, ...fit });
                scrolled ||= await page.$eval('dialog#ErrorBox .message-text', (view) => view.scrollHeight > view.clientHeight);
            }
            assert.deepEqual(past, [], `lines run past the text view: ${JSON.stringify(past)}`);
            assert.ok(scrolled, 'the text never scrolled: no width had a scroll bar to try');
            await page.keyboard.press('Escape');
            await waitForBoxGone(page, 'ErrorBox');
        },
    },
    {
        name: 'the screen is kept on while the words run, and let go when they halt',
        browsers: ['chromium'],
        cannot: {
            webkit: 'a script cannot be put into its pages before their own to count the locks, and it ' +
                'grants a lock only from a user\'s gesture',
        },
        async run(t) {
            const page = await t.context.newPage();
            await page.evaluateOnNewDocument(installRecorder);
            // Counts the wake locks the page holds, through the browser's own.
            await page.evaluateOnNewDocument(() => {
                window.wakeLocks = 0;
                const request = navigator.wakeLock.request.bind(navigator.wakeLock);
                navigator.wakeLock.request = async (type) => {
                    const sentinel = await request(type);
                    ++window.wakeLocks;
                    sentinel.addEventListener('release', () => --window.wakeLocks);
                    return sentinel;
                };
            });
            await page.goto(t.url, { waitUntil: 'load' });
            await waitUntilReady(page);
            await closeInstruction(page);
            // The browser grants and releases locks in its own time: the count is awaited, then
            // read again a little later, when a lock asked for twice would show.
            const settled = async (expected) => {
                await page.waitForFunction((n) => window.wakeLocks === n, { timeout: patience }, expected)
                    .catch(() => {});
                await sleep(300);
                return page.evaluate(() => window.wakeLocks);
            };
            const heldAfter = async (speed, expected) => {
                await typeIntoField(page, String(speed));
                await pressWith(page, 'Shift', 'Tab');
                await page.keyboard.press(space);
                return settled(expected);
            };
            assert.equal(await page.evaluate(() => window.wakeLocks), 0, 'a wake lock before Start');
            assert.equal(await heldAfter(5, 1), 1, 'wake locks held while words run');
            assert.equal(await heldAfter(4, 1), 1, 'wake locks held at a new speed');
            assert.equal(await heldAfter(6, 0), 0, 'wake locks held with the words halted');
            assert.equal(await heldAfter(2, 1), 1, 'wake locks held once the words run again');
            assert.equal(await heldAfter(7, 0), 0, 'wake locks held for a period of weeks');
            // Starts faster than the browser answers: one lock asked for and held, not two.
            await page.evaluate(() => {
                const field = document.querySelector('#Edit1');
                for (const speed of ['3', '6', '3']) {
                    field.value = speed;
                    document.querySelector('#BitBtn1').click();
                }
            });
            assert.equal(await settled(1), 1, 'wake locks held after quick Starts');
        },
    },
    {
        name: 'a text that is no integer gives the error box with the exact text while words go on; Escape closes it',
        async run(t) {
            const page = await t.open();
            const origin = await startWordsAtSpeed5(page);
            const period = 500;
            for (const [i, row] of errorTexts.entries()) {
                await typeIntoField(page, row.typed);
                await pressWith(page, 'Shift', 'Tab');
                await page.keyboard.press(i % 2 ? 'Enter' : space);
                await waitForBox(page, 'ErrorBox').catch(async (error) => {
                    const field = await page.$eval('#Edit1', (e) => e.value);
                    throw new Error(`no error box for '${row.typed}' (the field holds '${field}', the focus is on ` +
                        `${await focusedId(page)}): ${error.message}\nfocus: ${(await record(page)).focus.slice(-14).join(', ')}\nboxes: ${JSON.stringify((await record(page)).dialogs.slice(-6))}`);
                });
                const opened = await page.evaluate(() => performance.now());
                const box = await boxContents(page, 'ErrorBox');
                assert.equal(box.role, 'alertdialog');
                assert.ok(box.visible && box.modal, 'the error box is not shown as a modal box');
                assert.equal(box.caption, 'Ormiquanta');
                assert.equal(box.lines.join(''), row.message, `the error text for '${row.typed}'`);
                assert.equal(box.rendered.join(''), row.message, `the error text as rendered for '${row.typed}'`);
                assert.ok(!isolationMarks.test(box.text), 'the error text holds isolation marks');
                assert.ok(box.focused, 'OK has not the focus in the error box');
                const icon = await page.$eval('dialog#ErrorBox', (dialog) => {
                    const svg = dialog.querySelector('svg[role="img"]');
                    return svg && { label: svg.getAttribute('aria-label'), visible: svg.checkVisibility() };
                });
                assert.deepEqual(icon, { label: 'Ошибка', visible: true }, 'the stop icon');
                if (row.typed) {
                    const isolated = await page.$eval('dialog#ErrorBox .message-text', (view, typed) =>
                        [...view.querySelectorAll('*')].some((e) => e.textContent === typed &&
                            (e.localName === 'bdi' || getComputedStyle(e).unicodeBidi.includes('isolate'))),
                    row.typed);
                    assert.ok(isolated, `'${row.typed}' is not isolated by markup`);
                }
                if (i === 0) {
                    await waitForChanges(page, opened, 2).catch(() => {});
                    const behind = (await changesAfter(page, opened)).length;
                    assert.ok(behind >= 2, `only ${behind} word changes in ${patience / 1000} s behind the error box`);
                    await t.screenshot(page, 'error');
                }
                await page.keyboard.press('Escape');
                await waitForBoxGone(page, 'ErrorBox');
                assert.equal(await focusedId(page), 'BitBtn1', `focus after the error box for '${row.typed}'`);
            }
            // The failed Starts left the pace as it was.
            const { late } = checkGrid(await changesAfter(page, origin), origin, period);
            t.note(describeLateness(late));
        },
    },
    {
        name: 'a key pressed as a box closes keeps its effect: the focus is not pulled back to Start',
        async run(t) {
            const page = await t.open();
            await closeInstruction(page);
            await typeIntoField(page, 'abc');
            await pressWith(page, 'Shift', 'Tab');
            await page.keyboard.press(space);
            await waitForBox(page, 'ErrorBox');
            // The box closes and the focus moves on before the box's close event comes a task
            // later, as when a quick hand or a keyboard macro sends Escape and Tab at once.
            await page.evaluate(() => {
                document.querySelector('dialog#ErrorBox').close();
                document.querySelector('#Edit1').focus();
            });
            await waitForBoxGone(page, 'ErrorBox');
            await sleep(100);
            assert.equal(await focusedId(page), 'Edit1', 'the focus after Escape and Tab');
        },
    },
    {
        name: 'text typed to turn the message around stays inside its quote: the message reads left to right',
        async run(t) {
            const page = await t.open();
            await closeInstruction(page);
            // A right-to-left override after a paragraph separator, after a stray closing
            // isolate, and alone: each would turn the words after the quote around were the
            // quote's isolation to end early.
            for (const typed of ['x\u2029\u202Eabc', '\u2069\u202Eabc', '\u202Eabc', 'x\u2028\u202Eabc']) {
                await page.focus('#Edit1');
                await pressWith(page, 'Control', 'KeyA');
                await insertText(page, t.browserName, typed);
                await page.click('#BitBtn1');
                await waitForBox(page, 'ErrorBox');
                // Where each character of the message's own words is drawn, from the text node
                // after the quote.
                const xs = await page.$eval('dialog#ErrorBox .message-text', (view) => {
                    const after = [...view.querySelectorAll('.line')].flatMap((line) => [...line.childNodes])
                        .filter((node) => node.nodeType === Node.TEXT_NODE && node.data.includes('is not'));
                    if (after.length !== 1) return null;
                    const node = after[0];
                    const range = document.createRange();
                    const xs = [];
                    for (let i = 0; i < node.data.length; ++i) {
                        if (node.data[i] === ' ') continue;
                        range.setStart(node, i);
                        range.setEnd(node, i + 1);
                        xs.push(range.getBoundingClientRect().left);
                    }
                    return xs;
                });
                assert.ok(xs, `the message's own words are not one text after the quote of ${JSON.stringify(typed)}`);
                assert.ok(xs.every((x, i) => i === 0 || x > xs[i - 1]),
                    `the message's own words are not drawn left to right after ${JSON.stringify(typed)}: ${xs}`);
                await page.keyboard.press('Escape');
                await waitForBoxGone(page, 'ErrorBox');
            }
        },
    },
    {
        name: 'a 1 MB paste then Start gives the error box, its view holding only the lines in sight',
        async run(t) {
            const page = await t.open();
            await closeInstruction(page);
            const unit = 'колебание 0123456789 wave ';
            const paste = 'Начало: ' + unit.repeat(Math.ceil((1 << 20) / unit.length)).slice(0, (1 << 20) - 8);
            await page.keyboard.press('Tab');
            await pressWith(page, 'Control', 'KeyA');
            await insertText(page, t.browserName, paste);
            // WebKit's text field holds at most 2^19 characters: the box quotes what it holds.
            const held = await page.$eval('#Edit1', (field) => field.value);
            const cap = t.browserName === 'webkit' ? 1 << 19 : Infinity;
            assert.equal(held.length, Math.min(paste.length, cap), 'the pasted length');
            assert.ok(paste.startsWith(held), 'the field holds another text than the paste');
            await pressWith(page, 'Shift', 'Tab');
            await page.keyboard.press('Enter');
            const pressed = await lastPress(page);
            await waitForBox(page, 'ErrorBox', 20000);
            await page.waitForFunction(() =>
                window.__ormiquanta.dialogs.some((d) => d.id === 'ErrorBox' && d.event === 'frame'));
            const shown = (await record(page)).dialogs.find((d) => d.id === 'ErrorBox' && d.event === 'frame');
            const message = `'${held}' is not a valid integer value.`;
            const squeeze = (s) => s.replace(/\s+/g, '');
            const box = await boxContents(page, 'ErrorBox');
            assert.ok(box.lines.length > 1 && box.lines.length <= 200, `the view holds ${box.lines.length} lines`);
            const start = squeeze(box.lines.join(''));
            assert.ok(start.length > 20 && squeeze(message).startsWith(start), `the text starts '${start.slice(0, 60)}…'`);
            assert.ok(box.rect.right <= box.viewport.width && box.rect.bottom <= box.viewport.height,
                'the box does not fit the viewport');
            await page.$eval('dialog#ErrorBox .message-text', (view) => {
                view.scrollTop = view.scrollHeight;
            });
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const end = await boxContents(page, 'ErrorBox');
            assert.ok(end.lines.length <= 200, `scrolled to its end, the view holds ${end.lines.length} lines`);
            const tail = squeeze(end.lines.join(''));
            assert.ok(tail.length > 20 && squeeze(message).endsWith(tail), `the text ends '…${tail.slice(-60)}'`);
            t.note(`box shown ${(shown.t - pressed).toFixed(0)} ms after Start, ${box.lines.length} lines in the view`);
            await page.keyboard.press('Escape');
            await waitForBoxGone(page, 'ErrorBox');
            assert.equal(await focusedId(page), 'BitBtn1');
        },
    },
    {
        name: 'on a phone-sized screen the window is scaled to fit, keeps its proportions, and works by touch',
        async run(t) {
            const viewport = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
            const page = await t.open({ viewport });
            await waitForBox(page, 'InstructionBox');
            const layout = await page.evaluate(() => {
                const rect = (id) => {
                    const r = document.getElementById(id).getBoundingClientRect();
                    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
                };
                const form = document.getElementById('Form1');
                return {
                    form: rect('Form1'),
                    client: rect('Form1Client'),
                    laidOut: { width: form.offsetWidth, height: form.offsetHeight },
                    viewport: { width: innerWidth, height: innerHeight },
                };
            });
            await t.screenshot(page, 'phone');
            const { form, client, laidOut } = layout;
            // A page wider than the phone is shrunk by the browser as a whole; the window must fit
            // by itself, the page staying the phone's width.
            assert.deepEqual(layout.viewport, { width: viewport.width, height: viewport.height },
                `the page does not keep to the phone's screen: ${JSON.stringify(layout)}`);
            assert.ok(form.left >= -0.5 && form.top >= -0.5 && form.right <= layout.viewport.width + 0.5 &&
                form.bottom <= layout.viewport.height + 0.5, `the window does not fit: ${JSON.stringify(form)}`);
            assert.ok(form.width < laidOut.width, `the window is not scaled down: ${JSON.stringify(layout)}`);
            const ratio = (r) => r.width / r.height;
            assert.ok(Math.abs(ratio(form) / ratio(laidOut) - 1) < 0.01, 'the window lost its proportions');
            assert.ok(Math.abs(ratio(client) / (400 / 297) - 1) < 0.01, 'the client area lost its proportions');
            t.note(`scaled to ${(form.width / laidOut.width).toFixed(3)}`);
            const tap = async (selector) => {
                const r = await page.$eval(selector, (e) => {
                    const b = e.getBoundingClientRect();
                    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
                });
                await page.touchscreen.tap(r.x, r.y);
            };
            await tap('dialog#InstructionBox .ok');
            await waitForBoxGone(page, 'InstructionBox');
            for (const expected of ['4', '5', '5']) {
                await tap('#UpDown1 button.up');
                assert.equal(await page.$eval('#Edit1', (e) => e.value), expected, 'a tap on the spinner');
            }
            await tap('#BitBtn1');
            const origin = await lastPress(page);
            await page.waitForFunction((origin) => window.__ormiquanta.changes.some((c) => c.t > origin),
                { timeout: patience }, origin);
            const [first] = await changesAfter(page, origin);
            assert.ok(isTrial(first), `'${first.word}' in ${first.ink} is no trial`);
            await t.screenshot(page, 'phone-word');
        },
    },
    {
        name: 'on phones and tablets the panel fills the screen, the field needs no zoom, and each control takes a tap at its 44-px target\'s edges',
        async run(t) {
            // Chromium emulates a finger (a coarse pointer): the panel fills the screen, growing
            // or shrinking. Elsewhere a mouse taps: there the targets hold where the panel is
            // shrunk, on the narrow screens.
            const touch = t.browserName === 'chromium';
            const screens = [[360, 640], [390, 844], [768, 1024]]
                .flatMap(([w, h]) => [[w, h], [h, w]])
                .filter(([w]) => touch || w < 402);
            if (!touch) t.note('no finger to emulate here: the screens narrower than the panel, tapped by a mouse');
            for (const [width, height] of screens) {
                const where = `${width} × ${height}`;
                const viewport = touch ? { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true } : { width, height };
                const page = await t.open({ viewport });
                await closeInstruction(page);
                const shown = await page.evaluate(() => {
                    const rect = (selector) => {
                        const r = document.querySelector(selector).getBoundingClientRect();
                        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
                    };
                    return {
                        coarse: matchMedia('(pointer: coarse)').matches,
                        viewport: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
                        scrolls: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
                        form: rect('#Form1'),
                        laidOut: { width: document.getElementById('Form1').offsetWidth, height: document.getElementById('Form1').offsetHeight },
                        up: rect('#UpDown1 .up'),
                        down: rect('#UpDown1 .down'),
                        field: rect('#Edit1'),
                        start: rect('#BitBtn1'),
                        fieldFont: parseFloat(getComputedStyle(document.getElementById('Edit1')).fontSize),
                        zoomLimits: document.querySelector('meta[name="viewport"]').content,
                    };
                });
                if (touch) assert.ok(shown.coarse, `${where}: no coarse pointer emulated`);
                assert.ok(!shown.scrolls, `${where}: the page scrolls`);
                const { form, laidOut } = shown;
                // An 8-px margin around the panel; above it, where fingers tap, what room the
                // spinner's up arrow's target takes.
                const room = { width: shown.viewport.width - 16, height: shown.viewport.height - 8 - form.top };
                assert.ok(form.width <= room.width + 0.5 && form.height <= room.height + 0.5 && form.left >= 0,
                    `${where}: the panel does not fit: ${JSON.stringify(shown)}`);
                if (touch || width < 402)
                    assert.ok(Math.abs(form.width - room.width) < 1 || Math.abs(form.height - room.height) < 1,
                        `${where}: the panel fills neither the width nor the height: ${JSON.stringify(form)}`);
                assert.ok(Math.abs(form.width / form.height / (laidOut.width / laidOut.height) - 1) < 0.01,
                    `${where}: the panel lost its proportions`);
                assert.ok(shown.fieldFont >= 16, `${where}: the field's text is ${shown.fieldFont}px: Safari would zoom in`);
                assert.doesNotMatch(shown.zoomLimits, /maximum-scale|user-scalable/, 'the user\'s zoom is taken away');
                t.note(`${where}: scaled ${(form.width / laidOut.width).toFixed(3)}`);
                // Each target: where the control draws, grown to 44 px the way it reaches. Its
                // corners, two pixels inside (a scaled panel draws to whole pixels, and the arrows meet), are the control's in the page's hit testing; taps a
                // few pixels inside them (clear of the next target by more than a finger's
                // radius, for which a browser may pick the nearer control) work the control.
                const target = (r, horizontal, vertical, inset) => {
                    const w = Math.max(r.width, 44);
                    const h = Math.max(r.height, 44);
                    const left = { start: r.left, end: r.right - w, centre: r.left + r.width / 2 - w / 2 }[horizontal];
                    const top = { start: r.top, end: r.bottom - h, centre: r.top + r.height / 2 - h / 2 }[vertical];
                    return [[left + inset, top + inset], [left + w - inset, top + inset],
                        [left + inset, top + h - inset], [left + w - inset, top + h - inset]];
                };
                const targets = [
                    { selector: '#UpDown1 .up', at: [shown.up, 'start', 'end'] },
                    { selector: '#UpDown1 .down', at: [shown.down, 'start', 'start'] },
                    { selector: '#Edit1, #Edit1Target', at: [shown.field, 'end', 'centre'] },
                    { selector: '#BitBtn1', at: [shown.start, 'centre', 'centre'] },
                ];
                for (const { selector, at } of targets) {
                    const hits = await page.evaluate((points, selector) => points.map(([x, y]) =>
                        !!document.elementFromPoint(x, y)?.closest(selector)), target(...at, 2), selector);
                    assert.deepEqual(hits, [true, true, true, true],
                        `${where}: the corners of ${selector}'s target ${JSON.stringify(target(...at, 2))}`);
                }
                const tapsAt = (i) => target(...targets[i].at, 5);
                const value = () => page.$eval('#Edit1', (e) => e.value);
                for (let i = 0; i < 4; ++i) {
                    await page.touchscreen.tap(...tapsAt(0)[i]);
                    assert.equal(await value(), '4', `${where}: a tap at (${tapsAt(0)[i]}) in the up arrow's target`);
                    await page.touchscreen.tap(...tapsAt(1)[i]);
                    assert.equal(await value(), '3', `${where}: a tap at (${tapsAt(1)[i]}) in the down arrow's target`);
                }
                for (const point of tapsAt(2)) {
                    await page.focus('#BitBtn1');
                    await page.touchscreen.tap(...point);
                    assert.equal(await focusedId(page), 'Edit1', `${where}: a tap at (${point}) in the field's target`);
                }
                for (const point of tapsAt(3)) {
                    const before = (await record(page)).presses.length;
                    await page.touchscreen.tap(...point);
                    assert.equal((await record(page)).presses.length, before + 1, `${where}: a tap at (${point}) in Start's target`);
                }
                if (width === 360 || width === 768) await t.screenshot(page, `touch-${width}x${height}`);
                await page.close();
            }
        },
    },
    {
        name: 'roles and names for assistive technology: window, field, spinner, Start, word, boxes',
        async run(t) {
            const page = await t.open();
            await waitForBox(page, 'InstructionBox');
            // A modal box leaves only itself in the tree: the window is looked at after it.
            await expectAccessible(t, page, [
                { selector: 'dialog#InstructionBox', role: 'dialog', name: 'Ormiquanta' },
                { selector: 'dialog#InstructionBox .ok', role: 'button', name: 'OK' },
            ]);
            await closeInstruction(page);
            await expectAccessible(t, page, [
                { selector: '#Form1', role: 'main', name: 'Ormiquanta by Drevask' },
                { selector: '#Edit1', role: 'textbox', name: 'Скорость', value: '3' },
                { selector: '#UpDown1', role: 'spinbutton', name: 'Изменение скорости', valuenow: 3 },
                { selector: '#BitBtn1', role: 'button', name: 'Старт' },
                { selector: '#Label1', role: 'img', name: 'Слово', description: wordDescription },
            ]);
            const origin = await startWordsFromStart(page, 'Enter');
            await page.waitForFunction((origin) => window.__ormiquanta.changes.some((c) => c.t > origin),
                { timeout: patience }, origin);
            const word = (await changesAfter(page, origin)).at(0).word;
            // Read in the same period as the word came.
            const shown = await page.evaluate(() => {
                const spans = document.querySelectorAll('#Label1 span');
                return spans[spans.length - 1].textContent;
            });
            await expectAccessible(t, page, [
                { selector: '#Label1', role: 'img', name: shown, description: wordDescription },
                { selector: '#UpDown1', role: 'spinbutton', name: 'Изменение скорости', valuenow: 5 },
            ]);
            t.note(`first word ${word}`);
            await typeIntoField(page, 'abc');
            await pressWith(page, 'Shift', 'Tab');
            await page.keyboard.press('Enter');
            await waitForBox(page, 'ErrorBox');
            await expectAccessible(t, page, [
                { selector: 'dialog#ErrorBox', role: 'alertdialog', name: 'Ormiquanta',
                    description: "'abc' is not a valid integer value." },
                { selector: 'dialog#ErrorBox svg[role="img"]', role: 'img', name: 'Ошибка' },
                { selector: 'dialog#ErrorBox .ok', role: 'button', name: 'OK' },
            ]);
            if (t.browserName === 'chromium') {
                // Modal for assistive technology too: the window behind is out of reach.
                const [start] = await accessibleNodes(t, page, ['#BitBtn1']);
                assert.ok(start.ignored, 'Start is reachable by assistive technology behind the error box');
            }
        },
    },
    {
        name: 'axe-core finds no serious or critical violation with the instruction, the words, the error box',
        async run(t) {
            const page = await t.open();
            await waitForBox(page, 'InstructionBox');
            await expectNoSeriousAxeViolations(page, 'with the instruction', t.notes);
            const origin = await startWordsAtSpeed5(page);
            await page.waitForFunction((origin) => window.__ormiquanta.changes.some((c) => c.t > origin),
                { timeout: patience }, origin);
            await expectNoSeriousAxeViolations(page, 'with words', t.notes);
            await typeIntoField(page, 'abc');
            await pressWith(page, 'Shift', 'Tab');
            await page.keyboard.press('Enter');
            await waitForBox(page, 'ErrorBox');
            await expectNoSeriousAxeViolations(page, 'with the error box', t.notes);
        },
    },
    {
        name: 'in forced colours the words keep the table\'s inks on the face colour',
        browsers: ['chromium'],
        cannot: {
            firefox: 'forced colours cannot be turned on over its remote protocol',
            webkit: 'forced colours cannot be turned on over its WebDriver',
        },
        async run(t) {
            const page = await t.open();
            const session = await page.createCDPSession();
            await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
            const origin = await startWordsAtSpeed5(page);
            await waitForChanges(page, origin, 3).catch(() => {});
            const changes = await changesAfter(page, origin);
            assert.ok(changes.length >= 3, `only ${changes.length} changes in ${patience / 1000} s`);
            for (const change of changes)
                assert.ok(isTrial(change), `'${change.word}' in ${change.ink} is no trial in forced colours`);
            const face = await page.evaluate(() => {
                let face = document.getElementById('Label1');
                while (face && getComputedStyle(face).backgroundColor.match(/rgba\(.*, 0\)|transparent/))
                    face = face.parentElement;
                return face ? getComputedStyle(face).backgroundColor : 'none';
            });
            assert.notEqual(face, 'rgb(255, 255, 255)', 'in forced colours the words stand on white');
        },
    },
    {
        name: 'the hosted site, once visited, reloads and works with the server gone',
        targets: ['site'],
        async run(t) {
            const server = await serveDirectory(t.forms.site);
            try {
                const page = await visitUntilControlled(t, server.url);
                await server.stop();
                assert.equal(await connectionRefused(server.url), true, 'the server still answers');
                await page.reload({ waitUntil: 'load' });
                await waitUntilReady(page);
                await startWordsAtSpeed5(page);
                const origin = await lastPress(page);
                await page.waitForFunction((origin) => window.__ormiquanta.changes.some((c) => c.t > origin),
                    { timeout: patience }, origin);
                const [first] = await changesAfter(page, origin);
                assert.ok(isTrial(first), `'${first.word}' in ${first.ink} is no trial`);
            } finally {
                await server.stop().catch(() => {});
            }
        },
    },
    {
        name: 'what installing looks for: the manifest\'s icons at their sizes, 512 px and maskable among them, and iOS\'s 180-px icon and tags',
        targets: ['site'],
        async run(t) {
            const page = await t.open();
            const found = await page.evaluate(async () => {
                const size = (src) => new Promise((resolve) => {
                    const image = new Image();
                    image.onload = () => resolve(`${image.naturalWidth}x${image.naturalHeight}`);
                    image.onerror = () => resolve('not loaded');
                    image.src = src;
                });
                const link = document.querySelector('link[rel="manifest"]');
                const manifest = await (await fetch(link.href)).json();
                const icons = [];
                for (const icon of manifest.icons)
                    icons.push({ ...icon, drawn: await size(new URL(icon.src, link.href).href) });
                const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content ?? null;
                const touch = document.querySelector('link[rel="apple-touch-icon"]');
                return {
                    icons,
                    touchIcon: touch ? await size(touch.href) : null,
                    capable: meta('apple-mobile-web-app-capable'),
                    title: meta('apple-mobile-web-app-title'),
                };
            });
            for (const icon of found.icons)
                assert.equal(icon.drawn, icon.sizes === 'any' ? '512x512' : icon.sizes, `${icon.src} as drawn`);
            const at512 = (purpose) => found.icons.some((icon) => icon.sizes === '512x512' && (icon.purpose ?? 'any') === purpose);
            assert.ok(at512('any') && at512('maskable'), `no 512-px icon for any use and a maskable one: ${JSON.stringify(found.icons)}`);
            assert.deepEqual({ touchIcon: found.touchIcon, capable: found.capable, title: found.title },
                { touchIcon: '180x180', capable: 'yes', title: 'Ormiquanta' }, 'what iOS reads');
        },
    },
    {
        name: 'Chromium finds nothing that keeps the hosted site from being installed',
        targets: ['site'],
        browsers: ['chromium'],
        cannot: {
            firefox: 'it installs no web apps',
            webkit: 'installing is Safari\'s, on iOS and macOS, and has no check to ask',
        },
        async run(t) {
            // Chromium never offers to install from a private window: this one is the profile's own.
            const page = await visitUntilControlled(t, t.url, 'default');
            const session = await page.createCDPSession();
            const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
            await session.detach();
            assert.deepEqual(installabilityErrors.map((e) => e.errorId + JSON.stringify(e.errorArguments)), [],
                'installability errors');
        },
    },
];
