// SPDX-License-Identifier: GPL-3.0-or-later
'use strict';
// The displays' drawing surface on a canvas, as the program's painter draws it: the 640 x 480
// logical space scaled to the canvas, rectangles outlined in one black pixel, opaque text on
// white, and the print colours' hatches as 8 x 8 patterns from the canvas's corner. With
// crispText, as the frames of an animation are drawn, every pixel that a text touches takes
// the nearest of the colours it blends, as text drawn without smoothed edges would.
(function () {
    const kLogicalWidth = 640;
    const kLogicalHeight = 480;
    const kFontFamily = 'NalvorSans, Arial, "Liberation Sans", sans-serif';
    // The pixels of each hatch's line within its 8 x 8 tile, one row of bits (x = bit) per y.
    const kHatchRows = {
        vertical: [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10],
        cross: [0x10, 0x10, 0x10, 0xff, 0x10, 0x10, 0x10, 0x10],
        forward: [0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80],
        backward: [0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01],
        'diagonal-cross': [0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81],
    };

    // C's lround: halves away from zero.
    function lround(value) {
        return Math.sign(value) * Math.round(Math.abs(value));
    }

    let emPerCell = 0;
    // The em size at which the font's ascent plus descent is one pixel.
    function measureEmPerCell(context) {
        const probe = 1000;
        context.font = `${probe}px ${kFontFamily}`;
        const metrics = context.measureText('Hg');
        const cell = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
        return cell > 0 ? probe / cell : 1;
    }

    // The pixel at offset of an RGBA image as 0xRRGGBB.
    function rgbAt(data, offset) {
        return (data[offset] << 16) | (data[offset + 1] << 8) | data[offset + 2];
    }

    function squaredDistance(data, offset, colour) {
        const red = data[offset] - (colour >> 16);
        const green = data[offset + 1] - ((colour >> 8) & 0xff);
        const blue = data[offset + 2] - (colour & 0xff);
        return red * red + green * green + blue * blue;
    }

    class CanvasSurface {
        constructor(canvas, { crispText = false } = {}) {
            this.canvas = canvas;
            this.crispText = crispText;
            this.context = canvas.getContext('2d', crispText ? { willReadFrequently: true } : undefined);
            this.context.imageSmoothingEnabled = false;
            this.scaleX = canvas.width / kLogicalWidth;
            this.scaleY = canvas.height / kLogicalHeight;
            if (emPerCell === 0) {
                emPerCell = measureEmPerCell(this.context);
            }
            this.fill = 'rgb(255,255,255)';
            // Every text drawn, in order, for the canvas's text alternative.
            this.texts = [];
            this.textColour = 'rgb(0,0,0)';
            this.textRgb = 0;
            this.context.fillStyle = 'rgb(255,255,255)';
            this.context.fillRect(0, 0, canvas.width, canvas.height);
            this.selectFont(16);
        }

        device(x, y) {
            return [lround(x * this.scaleX), lround(y * this.scaleY)];
        }

        selectFont(height) {
            const pixels = Math.max(1, lround(height * this.scaleY * emPerCell));
            this.context.font = `${pixels}px ${kFontFamily}`;
            const metrics = this.context.measureText('Hg');
            this.ascent = metrics.fontBoundingBoxAscent;
            this.cellHeight = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
        }

        setTextColour(red, green, blue) {
            this.textColour = `rgb(${red},${green},${blue})`;
            this.textRgb = (red << 16) | (green << 8) | blue;
        }

        drawText(x, y, text) {
            const [left, top] = this.device(x, y);
            const context = this.context;
            this.texts.push(text);
            // A text that would run past the right edge, as the training counters' long values
            // do on a canvas in the logical space's proportions (the window's is wider), is
            // narrowed to end a unit short of it, its last figure whole, rather than lose it.
            const advance = context.measureText(text).width;
            const room = this.canvas.width - Math.ceil(this.scaleX) - left;
            const narrowed = left + advance > this.canvas.width && room > 0;
            const width = narrowed ? room : advance;
            const box = this.crispText ? this.textBox(left, top, width) : null;
            const before = box && context.getImageData(box.x, box.y, box.width, box.height);
            context.fillStyle = 'rgb(255,255,255)';
            context.fillRect(left, top, width, this.cellHeight);
            context.fillStyle = this.textColour;
            context.textBaseline = 'alphabetic';
            if (narrowed) {
                context.fillText(text, left, top + this.ascent, room);
            } else {
                context.fillText(text, left, top + this.ascent);
            }
            if (box) {
                this.sharpen(box, before);
            }
        }

        // The pixels that a text and its white cell may touch, with room for the glyphs that
        // reach past their advance, within the canvas.
        textBox(left, top, width) {
            const margin = Math.ceil(this.cellHeight / 4) + 1;
            const x = Math.max(0, Math.floor(left) - margin);
            const y = Math.max(0, Math.floor(top) - margin);
            const right = Math.min(this.canvas.width, Math.ceil(left + width) + margin);
            const bottom = Math.min(this.canvas.height, Math.ceil(top + this.cellHeight) + margin);
            return right > x && bottom > y ? { x, y, width: right - x, height: bottom - y } : null;
        }

        // Each pixel that the text changed becomes the nearest of what lay under it, the cell's
        // white and the text's colour: the frame keeps only the colours the display draws with.
        sharpen(box, before) {
            const after = this.context.getImageData(box.x, box.y, box.width, box.height);
            const data = after.data;
            for (let offset = 0; offset < data.length; offset += 4) {
                const under = rgbAt(before.data, offset);
                if (rgbAt(data, offset) === under) {
                    continue;
                }
                let nearest = under;
                for (const colour of [0xffffff, this.textRgb]) {
                    if (squaredDistance(data, offset, colour) < squaredDistance(data, offset, nearest)) {
                        nearest = colour;
                    }
                }
                data[offset] = nearest >> 16;
                data[offset + 1] = (nearest >> 8) & 0xff;
                data[offset + 2] = nearest & 0xff;
                data[offset + 3] = 255;
            }
            this.context.putImageData(after, box.x, box.y);
        }

        // In logical units, rounded up.
        textWidth(text) {
            return Math.ceil(this.context.measureText(text).width / this.scaleX);
        }

        drawRectangle(x1, y1, x2, y2) {
            const [left, top] = this.device(Math.min(x1, x2), Math.min(y1, y2));
            const [right, bottom] = this.device(Math.max(x1, x2), Math.max(y1, y2));
            const width = Math.max(1, right - left);
            const height = Math.max(1, bottom - top);
            const context = this.context;
            if (this.fill !== null) {
                context.fillStyle = this.fill;
                context.fillRect(left, top, width, height);
            }
            // The outline covers the left and top edges and stops one pixel short of the others.
            context.fillStyle = 'rgb(0,0,0)';
            context.fillRect(left, top, width, 1);
            context.fillRect(left, top + height - 1, width, 1);
            context.fillRect(left, top, 1, height);
            context.fillRect(left + width - 1, top, 1, height);
        }

        selectBrush(kind, red, green, blue, hatch) {
            const colour = `rgb(${red},${green},${blue})`;
            if (kind === 'hollow') {
                this.fill = null;
            } else if (kind === 'solid') {
                this.fill = colour;
            } else {
                this.fill = this.hatchPattern(colour, kHatchRows[hatch]);
            }
        }

        // Lines in the brush's colour, the gaps white.
        hatchPattern(colour, rows) {
            const tile = document.createElement('canvas');
            tile.width = 8;
            tile.height = 8;
            const context = tile.getContext('2d');
            context.fillStyle = 'rgb(255,255,255)';
            context.fillRect(0, 0, 8, 8);
            context.fillStyle = colour;
            rows.forEach((bits, y) => {
                for (let x = 0; x < 8; ++x) {
                    if (bits & (1 << x)) {
                        context.fillRect(x, y, 1, 1);
                    }
                }
            });
            return this.context.createPattern(tile, 'repeat');
        }
    }

    window.NalvorCanvasSurface = CanvasSurface;
})();
