/**
 * Tokens pasted from e-mails or chat often carry invisible characters that make
 * the Authorization header invalid.
 */
const ZERO_WIDTH = /[\u200B\u200C\u200D\uFEFF\u2060]/;
const ZERO_WIDTH_ALL = /[\u200B\u200C\u200D\uFEFF\u2060]/g;
const NOT_PRINTABLE_ASCII = /[^\u0020-\u007E]/g;

export function hasZeroWidthCharacters(token: string): boolean {
  return ZERO_WIDTH.test(token);
}

export function cleanToken(token: string): string {
  return token.replace(ZERO_WIDTH_ALL, "").replace(NOT_PRINTABLE_ASCII, "").trim();
}
