/**
 * How customer phone numbers are shown. These functions change only what is
 * displayed (or, for the customer page's copy, what the user starts editing);
 * the record object's own formatter lives with the records.
 */

import { digitsOf } from "../records/formatters";

/** "d dd dd dd dd" from the nine digits of a French number without its prefix. */
function frenchNational(nine: string): string {
  return `${nine[0]} ${nine.slice(1, 3)} ${nine.slice(3, 5)} ${nine.slice(5, 7)} ${nine.slice(7, 9)}`;
}

/** "(ddd) ddd-dddd"; shorter inputs give the leading parts only. */
function northAmerican(digits: string): string {
  if (digits.length <= 6) return `(${digits.slice(0, 3)}) ${digits.slice(3)}`;
  return `(${digits.slice(0, 3)}) ${digits.slice(3, 6)}-${digits.slice(6)}`;
}

function groupsOfThree(digits: string): string {
  return digits.match(/\d{1,3}/g)?.join(" ") ?? "";
}

/** French overseas departments (Guadeloupe, French Guiana, Martinique). */
const OVERSEAS_PREFIXES = ["+590", "+594", "+596"];

/** A number as the lists, the contact card and phone links show it. */
export function displayPhone(value: string | null | undefined): string {
  if (!value) return "";
  const dialled = dialPhone(value);
  const digits = digitsOf(value);

  if (dialled.startsWith("+1") && digits.length === 11) {
    return `+1 ${digits.slice(1, 4)}-${digits.slice(4, 7)}-${digits.slice(7)}`;
  }
  if (dialled.startsWith("+33") && digits.length === 11) {
    return `+33 ${frenchNational(digits.slice(2))}`;
  }
  if (OVERSEAS_PREFIXES.some((prefix) => dialled.startsWith(prefix)) && digits.length === 12) {
    return `+${digits.slice(0, 3)} ${digits.slice(3, 6)} ${digits.slice(6, 8)} ${digits.slice(8, 10)} ${digits.slice(10)}`;
  }
  if (dialled.startsWith("+44") && digits.length >= 11) {
    return `+44 ${digits.slice(2, 4)} ${digits.slice(4, 8)} ${digits.slice(8)}`;
  }
  if (dialled.startsWith("+") && digits.length >= 8) {
    const codeLength = Math.min(3, digits.length - 6);
    return `+${digits.slice(0, codeLength)} ${groupsOfThree(digits.slice(codeLength))}`;
  }
  if (digits.length === 10 && digits.startsWith("0"))
    return `+33 ${frenchNational(digits.slice(1))}`;
  if (digits.length === 10) return northAmerican(digits);
  if (digits.length === 11 && digits.startsWith("1")) return `+1 ${northAmerican(digits.slice(1))}`;
  return value;
}

/** The number for a "tel:" link: digits and "+" only. */
export function dialPhone(value: string | null | undefined): string {
  return (value ?? "").replace(/[^\d+]/g, "");
}

/** The mobile of the customer page's own copy of a customer, as the user starts editing it. */
export function loadedCustomerPhone(value: string | null | undefined): string {
  if (!value) return "";
  const digits = digitsOf(value);
  if (digits.length === 11 && digits.startsWith("33"))
    return `+33 ${frenchNational(digits.slice(2))}`;
  if (digits.length <= 3) return digits;
  if (digits.length <= 10) return northAmerican(digits);
  if (digits.length === 11 && digits.startsWith("1")) return `+1 ${northAmerican(digits.slice(1))}`;
  return value;
}
