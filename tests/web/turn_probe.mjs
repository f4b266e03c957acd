// SPDX-License-Identifier: GPL-3.0-or-later
// A probe of the page's own thread, for the browser tests' printed figures: from the moment the
// expression runs, a turn asked for every 5 ms notes how much later than asked it came, the
// longest in window.longestTurn, which is what a click waits for at most meanwhile.
export const startTurnProbe = `(() => {
    window.longestTurn = 0;
    let asked = performance.now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
        const now = performance.now();
        window.longestTurn = Math.max(window.longestTurn, now - asked);
        asked = now + 5;
        setTimeout(() => channel.port2.postMessage(0), 5);
    };
    channel.port2.postMessage(0);
    return true;
})()`;
