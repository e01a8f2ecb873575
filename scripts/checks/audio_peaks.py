#!/usr/bin/python3
"""Reads a capture of SDL's disk audio driver (raw 16-bit signed little-endian stereo at 44100 Hz, the format the
game opens) and reports its peak and the samples at full scale (|s| >= 32767), with the moments they fall at.
Exit status 1 when any sample is at full scale: the mix clipped."""
import array
import sys

RATE = 44100
CHANNELS = 2


def main():
    path = sys.argv[1]
    samples = array.array('h')
    with open(path, 'rb') as f:
        samples.frombytes(f.read())
    if sys.byteorder != 'little':
        samples.byteswap()
    if not samples:
        print('%s: no sound captured' % path)
        return 1
    peak = max(max(samples), -min(samples))
    full = [i for i, s in enumerate(samples) if s >= 32767 or s <= -32767]
    seconds = len(samples) / CHANNELS / RATE
    db = 20 * __import__('math').log10(max(peak, 1) / 32768.0)
    where = sorted({round(i / CHANNELS / RATE, 1) for i in full})
    print('%s: %.1f s, peak %d (%.1f dBFS), %d samples at full scale%s' % (
        path, seconds, peak, db, len(full), (' at ' + ', '.join('%.1f s' % t for t in where[:12])) if full else ''))
    return 1 if full else 0


if __name__ == '__main__':
    sys.exit(main())
