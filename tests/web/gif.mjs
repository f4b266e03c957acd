// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of an animated GIF as a viewer shows them, each drawn over the ones before, with
// its delay: enough of the format for the animations that the page and nalvor-cli write
// (colour tables, no transparency, not interlaced), and an error for anything else.

function readLzw(bytes, minimumBits, pixelCount) {
    const clear = 1 << minimumBits;
    const end = clear + 1;
    const output = new Uint8Array(pixelCount);
    let written = 0;
    let bits = minimumBits + 1;
    let table = [];
    const reset = () => {
        table = [];
        for (let code = 0; code < clear; ++code) {
            table.push([code]);
        }
        table.push(null, null);
        bits = minimumBits + 1;
    };
    reset();
    let previous = null;
    let buffer = 0;
    let buffered = 0;
    for (let at = 0; at < bytes.length || buffered >= bits;) {
        while (buffered < bits && at < bytes.length) {
            buffer |= bytes[at++] << buffered;
            buffered += 8;
        }
        if (buffered < bits) {
            break;
        }
        const code = buffer & ((1 << bits) - 1);
        buffer >>>= bits;
        buffered -= bits;
        if (code === clear) {
            reset();
            previous = null;
            continue;
        }
        if (code === end) {
            break;
        }
        let entry;
        if (code < table.length && table[code]) {
            entry = table[code];
            if (previous) {
                table.push([...previous, entry[0]]);
            }
        } else if (previous && code === table.length) {
            entry = [...previous, previous[0]];
            table.push(entry);
        } else {
            throw new Error('código LZW fuera de la tabla');
        }
        for (const index of entry) {
            if (written < pixelCount) {
                output[written++] = index;
            }
        }
        previous = entry;
        if (table.length === 1 << bits && bits < 12) {
            bits += 1;
        }
    }
    if (written !== pixelCount) {
        throw new Error(`un cuadro con ${written} de ${pixelCount} píxeles`);
    }
    return output;
}

function readTable(bytes, at, size) {
    const colours = [];
    for (let i = 0; i < size; ++i) {
        colours.push((bytes[at + 3 * i] << 16) | (bytes[at + 3 * i + 1] << 8) | bytes[at + 3 * i + 2]);
    }
    return colours;
}

// { width, height, frames: [{ delay (hundredths of a second), pixels: Uint32Array 0xRRGGBB }] }
export function decodeGif(bytes) {
    const signature = bytes.toString('latin1', 0, 6);
    if (signature !== 'GIF89a' && signature !== 'GIF87a') {
        throw new Error('no es un GIF');
    }
    const width = bytes.readUInt16LE(6);
    const height = bytes.readUInt16LE(8);
    const flags = bytes[10];
    let at = 13;
    let globalTable = null;
    if (flags & 0x80) {
        const size = 2 << (flags & 7);
        globalTable = readTable(bytes, at, size);
        at += 3 * size;
    }
    const screen = new Uint32Array(width * height);
    const frames = [];
    let delay = 0;
    while (at < bytes.length) {
        const block = bytes[at++];
        if (block === 0x3b) {
            return { width, height, frames };
        }
        if (block === 0x21) {
            const label = bytes[at++];
            if (label === 0xf9) {
                delay = bytes.readUInt16LE(at + 2);
            }
            while (bytes[at] !== 0) {
                at += bytes[at] + 1;
            }
            at += 1;
            continue;
        }
        if (block !== 0x2c) {
            throw new Error(`bloque desconocido ${block}`);
        }
        const left = bytes.readUInt16LE(at);
        const top = bytes.readUInt16LE(at + 2);
        const frameWidth = bytes.readUInt16LE(at + 4);
        const frameHeight = bytes.readUInt16LE(at + 6);
        const frameFlags = bytes[at + 8];
        at += 9;
        if (frameFlags & 0x40) {
            throw new Error('un cuadro entrelazado');
        }
        let table = globalTable;
        if (frameFlags & 0x80) {
            const size = 2 << (frameFlags & 7);
            table = readTable(bytes, at, size);
            at += 3 * size;
        }
        const minimumBits = bytes[at++];
        const data = [];
        while (bytes[at] !== 0) {
            data.push(bytes.subarray(at + 1, at + 1 + bytes[at]));
            at += bytes[at] + 1;
        }
        at += 1;
        if (left + frameWidth > width || top + frameHeight > height) {
            throw new Error('un cuadro fuera de la imagen');
        }
        const indices = readLzw(Buffer.concat(data), minimumBits, frameWidth * frameHeight);
        for (let y = 0; y < frameHeight; ++y) {
            for (let x = 0; x < frameWidth; ++x) {
                const index = indices[y * frameWidth + x];
                if (!table || index >= table.length) {
                    throw new Error('un índice fuera de la tabla de colores');
                }
                screen[(top + y) * width + left + x] = table[index];
            }
        }
        frames.push({ delay, pixels: screen.slice() });
        delay = 0;
    }
    throw new Error('el GIF no termina');
}
