// SPDX-License-Identifier: GPL-3.0-or-later
// A page opened in headless Chromium, driven over the DevTools protocol on a pipe: expressions
// evaluated in it, and waits for one to give a value.
import { execFileSync, spawn } from 'node:child_process';

// The browser's command (NALVOR_CHROMIUM, else chromium or chromium-browser on PATH) and its
// version, or the reason there is none that starts: some systems install a stand-in script
// that only says where to get the browser.
function findChromium() {
    const names = process.env.NALVOR_CHROMIUM ? [process.env.NALVOR_CHROMIUM]
        : ['chromium', 'chromium-browser'];
    let reason = 'no hay chromium (scripts/deps.sh lo instala)';
    for (const name of names) {
        try {
            execFileSync('which', [name], { stdio: 'ignore' });
        } catch {
            continue;
        }
        try {
            const version = execFileSync(name, ['--version'],
                { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: 60000 }).trim();
            if (/^(Chromium|Google Chrome)\b/.test(version)) {
                return { browser: name, reason: '' };
            }
            reason = `${name} no es un Chromium que arranque aquí (dice «${version.split('\n')[0]}»); ` +
                'NALVOR_CHROMIUM puede nombrar otro';
        } catch (error) {
            reason = `${name} no arranca (${String(error.message).split('\n')[0]}); ` +
                'NALVOR_CHROMIUM puede nombrar otro';
        }
    }
    return { browser: null, reason };
}

// The browser's command; without one the test is skipped, as a test that cannot run says.
export function chromiumOrSkip() {
    const { browser, reason } = findChromium();
    if (!browser) {
        console.log(`SALTADA: ${reason}`);
        process.exit(0);
    }
    return browser;
}

// Chromium refuses to run as root inside its sandbox, and needs no switch otherwise.
const kSandboxSwitches = process.getuid?.() === 0 ? ['--no-sandbox'] : [];

export async function openPage(browser, profile, url, windowSize = '1366,768') {
    // No connection of its own: the machine may have no network, and the test needs none.
    const chrome = spawn(browser, ['--headless', ...kSandboxSwitches, '--disable-gpu',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const exited = new Promise((resolve) => chrome.once('exit', resolve));
    const toBrowser = chrome.stdio[3];
    const fromBrowser = chrome.stdio[4];
    let received = Buffer.alloc(0);
    let nextId = 0;
    const waiting = new Map();
    fromBrowser.on('data', (chunk) => {
        received = Buffer.concat([received, chunk]);
        for (let end = received.indexOf(0); end >= 0; end = received.indexOf(0)) {
            const message = JSON.parse(received.subarray(0, end).toString('utf8'));
            received = received.subarray(end + 1);
            const reply = waiting.get(message.id);
            if (reply) {
                waiting.delete(message.id);
                reply(message);
            }
        }
    });
    const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
        const id = ++nextId;
        waiting.set(id, (message) => (message.error
            ? reject(new Error(`${method}: ${message.error.message}`)) : resolve(message.result)));
        toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    });
    const close = async () => {
        await Promise.race([send('Browser.close').catch(() => {}),
            new Promise((resolve) => setTimeout(resolve, 2000))]);
        chrome.kill();
        // The caller removes the profile folder next, which Chromium writes until it has gone:
        // its end is awaited, however late a loaded machine lets it come, and forced if it
        // lingers.
        const lingering = setTimeout(() => chrome.kill('SIGKILL'), 30000);
        await exited;
        clearTimeout(lingering);
    };
    try {
        const [width, height] = windowSize.split(',').map(Number);
        const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
        // The window's size before the page lays itself out in it.
        await send('Emulation.setDeviceMetricsOverride',
            { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
        await send('Page.navigate', { url }, sessionId);
        const evaluate = async (expression, awaitPromise = false) => {
            const { result } = await send('Runtime.evaluate',
                { expression, returnByValue: true, awaitPromise }, sessionId);
            return result.value;
        };
        // The element that the selector finds takes these files, as if the user chose them.
        const chooseFiles = async (selector, files) => {
            const { root } = await send('DOM.getDocument', {}, sessionId);
            const { nodeId } = await send('DOM.querySelector', { nodeId: root.nodeId, selector }, sessionId);
            await send('DOM.setFileInputFiles', { nodeId, files }, sessionId);
        };
        // A key pressed and released on the focused element, as the keyboard sends it.
        const kKeyCodes = { Escape: 27, ArrowRight: 39, Enter: 13, Tab: 9 };
        const press = async (key) => {
            for (const type of ['keyDown', 'keyUp']) {
                await send('Input.dispatchKeyEvent',
                    { type, key, code: key, windowsVirtualKeyCode: kKeyCodes[key] }, sessionId);
            }
        };
        // The page as assistive technology reads it: every node of the browser's accessibility
        // tree as { role, name, description }.
        const accessibilityTree = async () => {
            const { nodes } = await send('Accessibility.getFullAXTree', {}, sessionId);
            return nodes.filter((node) => !node.ignored).map((node) => ({ role: node.role?.value ?? '',
                name: node.name?.value ?? '', description: node.description?.value ?? '' }));
        };
        // Downloads land in the folder, under the names the page gives them.
        const allowDownloads = (folder) => send('Browser.setDownloadBehavior',
            { behavior: 'allow', downloadPath: folder });
        // A PNG of the page as the window shows it.
        const screenshot = async () => Buffer.from(
            (await send('Page.captureScreenshot', { format: 'png' }, sessionId)).data, 'base64');
        // The page as it prints, a PDF file, and its media emulated for the checks of its layout.
        const printToPdf = async () => Buffer.from(
            (await send('Page.printToPDF', { printBackground: true }, sessionId)).data, 'base64');
        const emulateMedia = (media) => send('Emulation.setEmulatedMedia', { media }, sessionId);
        // The expression's first value that is not empty, or null after timeoutMs.
        const waitFor = async (expression, timeoutMs) => {
            for (const start = Date.now(); Date.now() - start < timeoutMs;) {
                const value = await evaluate(expression);
                if (value) {
                    return value;
                }
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
            return null;
        };
        return { evaluate, waitFor, press, accessibilityTree, chooseFiles, allowDownloads, screenshot, printToPdf, emulateMedia, close };
    } catch (failure) {
        await close();
        throw failure;
    }
}

export async function pageElementText(browser, profile, url, elementId, timeoutMs) {
    const page = await openPage(browser, profile, url);
    try {
        return await page.waitFor(
            `(document.getElementById(${JSON.stringify(elementId)}) || {}).textContent || ''`, timeoutMs);
    } finally {
        await page.close();
    }
}
