/**
 * The customer's initials, shown instead of an icon on the customer page's
 * summary item: the company name when there is one, else the contact's name.
 */
const NOT_LATIN_LETTER_OR_SPACE = /[^A-Za-zÀ-ÿ\s]/g;
const MAX_INITIALS = 4;

export function customerInitials(companyName: string | null | undefined, fullname: string): string {
  const source = companyName?.trim() ? companyName : fullname;
  const initials = source
    .replace(NOT_LATIN_LETTER_OR_SPACE, "")
    .split(/\s+/)
    .filter((word) => word !== "")
    .slice(0, MAX_INITIALS)
    .map((word) => word.charAt(0))
    .join("")
    .toUpperCase();
  return initials === "" ? "?" : initials;
}
