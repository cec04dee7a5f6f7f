/**
 * Field formatters of the record objects: applied to a field's value as soon as
 * they are attached and to every later assignment. Values that are not text pass
 * through unchanged, so an absent or null field stays so.
 */

export type FieldFormatter = (value: unknown) => unknown;

/** The digits of a text, in order; everything else dropped. */
export function digitsOf(text: string): string {
  return text.replace(/\D/g, "");
}

export const uppercase: FieldFormatter = (value) =>
  typeof value === "string" ? value.toUpperCase() : value;

/**
 * "ddd", "ddd ddd", "ddd ddd-dddd", or "+d ddd ddd-dddd" for eleven digits. A
 * longer number (overseas, or with an extension) stays as typed: the customer
 * screens save the formatted value, and cutting it would lose digits.
 */
export const phone: FieldFormatter = (value) => {
  if (typeof value !== "string") return value;
  const digits = digitsOf(value);
  if (digits.length <= 3) return digits;
  if (digits.length <= 6) return `${digits.slice(0, 3)} ${digits.slice(3)}`;
  if (digits.length <= 10) {
    return `${digits.slice(0, 3)} ${digits.slice(3, 6)}-${digits.slice(6)}`;
  }
  if (digits.length > 11) return value;
  return `+${digits[0]} ${digits.slice(1, 4)} ${digits.slice(4, 7)}-${digits.slice(7)}`;
};

/** Letters Canada uses in postal codes (never D, F, I, O, Q or U). */
const CANADIAN_POSTAL_CODE = /^[ABCEGHJ-NPRSTV-Z]\d[ABCEGHJ-NPRSTV-Z]\d[ABCEGHJ-NPRSTV-Z]\d$/;

/**
 * Canadian codes become "A1A 1A1"; five digits stay, nine digits become
 * "12345-6789"; anything else is kept without blanks and upper-cased.
 */
export const postcode: FieldFormatter = (value) => {
  if (typeof value !== "string") return value;
  const cleaned = value.replace(/\s/g, "").toUpperCase();
  if (CANADIAN_POSTAL_CODE.test(cleaned)) return `${cleaned.slice(0, 3)} ${cleaned.slice(3)}`;
  const digits = digitsOf(cleaned);
  if (digits.length === 5 && /^\d{5}$/.test(cleaned)) return digits;
  if (digits.length === 9 && /^\d{5}-?\d{4}$/.test(cleaned)) {
    return `${digits.slice(0, 5)}-${digits.slice(5)}`;
  }
  return cleaned;
};
