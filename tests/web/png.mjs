// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels of an 8-bit PNG file, grey, RGB, palette or with alpha, not interlaced, as RGB.
import { inflateSync } from 'node:zlib';

const kChannels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function decodePng(bytes) {
    let offset = 8;
    let header = null;
    let palette = null;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('latin1', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
        } else if (type === 'PLTE') {
            palette = body;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        offset += 12 + length;
    }
    if (!header || header.depth !== 8 || header.interlace !== 0 || !(header.colour in kChannels)) {
        throw new Error('PNG que esta prueba no lee');
    }
    const channels = kChannels[header.colour];
    const { width, height } = header;
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? rows[y * stride + i - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
            const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
            const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
            rows[y * stride + i] = (line[i] + predictor) & 0xff;
        }
    }
    const rgb = Buffer.alloc(width * height * 3);
    for (let p = 0; p < width * height; ++p) {
        const at = p * channels;
        let pixel;
        if (header.colour === 3) {
            pixel = palette.subarray(rows[at] * 3, rows[at] * 3 + 3);
        } else if (channels <= 2) {
            pixel = [rows[at], rows[at], rows[at]];
        } else {
            pixel = rows.subarray(at, at + 3);
        }
        rgb[p * 3] = pixel[0];
        rgb[p * 3 + 1] = pixel[1];
        rgb[p * 3 + 2] = pixel[2];
    }
    return { width, height, rgb };
}
