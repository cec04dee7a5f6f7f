/**
 * How a contract reads in the customer page: days left, the expiring badge and
 * the display of its amounts, percentages and days.
 */
const DAY_MS = 86_400_000;
const EXPIRING_WITHIN_DAYS = 30;
export const NONE = "—";

/** "YYYY-MM-DD" as the local midnight of that day (not UTC midnight, which is the day before in America). */
export function localDay(day: string): Date {
  const [year, month, date] = day.slice(0, 10).split("-").map(Number);
  return new Date(year ?? 0, (month ?? 1) - 1, date ?? 1);
}

/** Whole days until the end date, rounded up: 1 for any moment of the day before. */
export function daysToEnd(endDate: string, now: Date = new Date()): number {
  const days = Math.ceil((localDay(endDate).getTime() - now.getTime()) / DAY_MS);
  // Later the same day rounds up to -0; the day itself is 0.
  return days === 0 ? 0 : days;
}

/** The days of the "Expiring in" badge, or null when the end is not 1 to 30 days away. */
export function expiringInDays(endDate: string | null, now: Date = new Date()): number | null {
  if (!endDate) return null;
  const days = daysToEnd(endDate, now);
  return days >= 1 && days <= EXPIRING_WITHIN_DAYS ? days : null;
}

/** Canadian dollars in the browser's own number format. */
export function formatContractMoney(amount: number | null, locale?: string): string {
  if (amount === null) return NONE;
  return new Intl.NumberFormat(locale, { style: "currency", currency: "CAD" }).format(amount);
}

export function formatPercent(value: number | null): string {
  return value === null ? NONE : `${value}%`;
}

/** A day in the browser's date format. */
export function formatContractDay(day: string | null, locale?: string): string {
  return day ? localDay(day).toLocaleDateString(locale) : NONE;
}
