"""CRC-32 arithmetic for joining catalogues that checksum the same bytes differently.

One catalogue gives the CRC-32 of PRG followed by CHR, the other the CRC-32 of
each chip. Appending n bytes to a message multiplies its CRC register by x^(8n)
modulo the CRC polynomial, so the checksum of a concatenation follows from the
checksums of its parts and the length of the second part, without the data.
"""

# Reflected form of the CRC-32 polynomial: bit 31 is x^0, bit 0 is x^31.
_POLY = 0xEDB88320
_X0 = 0x80000000  # the polynomial "1" in reflected form


def _mul_mod(a, b):
    """Product of two polynomials modulo the CRC polynomial, both reflected."""
    product = 0
    mask = _X0
    while a:
        if a & mask:
            product ^= b
            a &= ~mask
        mask >>= 1
        # b times x: a shift towards the low end, reduced by the polynomial
        b = (b >> 1) ^ _POLY if b & 1 else b >> 1
    return product


def _x_pow_8n(n):
    """x^(8n) modulo the CRC polynomial, by square-and-multiply."""
    result = _X0
    base = _mul_mod(_X0 >> 8, _X0)  # x^8
    while n:
        if n & 1:
            result = _mul_mod(result, base)
        base = _mul_mod(base, base)
        n >>= 1
    return result


def crc32_combine(crc_a, crc_b, length_b):
    """CRC-32 of A followed by B, from crc(A), crc(B) and len(B) in bytes."""
    if length_b == 0:
        return crc_a
    return _mul_mod(_x_pow_8n(length_b), crc_a) ^ crc_b


def crc32_concat(parts):
    """CRC-32 of consecutive parts given as (crc, length) pairs."""
    crc = 0
    for part_crc, length in parts:
        crc = crc32_combine(crc, part_crc, length)
    return crc
