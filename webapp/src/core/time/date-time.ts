/**
 * Dates and times in the account's formats and time zone. Instants travel as
 * ISO 8601 UTC text; these helpers turn them into the shop's wall-clock time
 * and back. Patterns: YYYY year, MM month, DD day, HH hours 00–23, hh hours
 * 01–12, mm minutes, A AM/PM.
 */
import { TZDate } from "@date-fns/tz";
import { format } from "date-fns";
import type { DateTimePreferences } from "../preferences/account-preferences";

const PATTERN_TOKENS = /YYYY|MM|DD|HH|hh|mm|A/g;

const pad = (value: number, width = 2): string => String(value).padStart(width, "0");

function inZone(value: Date | string | number, timeZone: string): TZDate {
  const date = new TZDate(new Date(value).getTime(), timeZone);
  if (Number.isNaN(date.getTime())) throw new RangeError(`Not a date: ${String(value)}`);
  return date;
}

/** Writes a wall-clock time with one of the account's patterns. */
export function formatPattern(date: TZDate, pattern: string): string {
  return pattern.replace(PATTERN_TOKENS, (token) => {
    const hours = date.getHours();
    switch (token) {
      case "YYYY":
        return pad(date.getFullYear(), 4);
      case "MM":
        return pad(date.getMonth() + 1);
      case "DD":
        return pad(date.getDate());
      case "HH":
        return pad(hours);
      case "hh":
        return pad(hours % 12 === 0 ? 12 : hours % 12);
      case "mm":
        return pad(date.getMinutes());
      default:
        return hours < 12 ? "AM" : "PM";
    }
  });
}

export function formatDateTime(
  value: Date | string | number,
  dateTime: DateTimePreferences,
): string {
  const date = inZone(value, dateTime.timezone);
  return `${formatPattern(date, dateTime.dateFormat)} ${formatPattern(date, dateTime.timeFormat)}`;
}

export function formatDate(value: Date | string | number, dateTime: DateTimePreferences): string {
  return formatPattern(inZone(value, dateTime.timezone), dateTime.dateFormat);
}

export function formatTime(value: Date | string | number, dateTime: DateTimePreferences): string {
  return formatPattern(inZone(value, dateTime.timezone), dateTime.timeFormat);
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const CLOCK = /^(\d{2}):(\d{2})$/;

/**
 * The UTC instant of a wall-clock time in a time zone. A time that the zone
 * skips (spring forward) moves forward by the gap, as clocks do.
 */
export function localToUniversal(date: string, time: string, timeZone: string): string {
  const day = DAY.exec(date);
  const clock = CLOCK.exec(time);
  if (!day || !clock) throw new RangeError(`Not a date and time: "${date}" "${time}"`);
  const [, year, month, dayOfMonth] = day.map(Number);
  const [, hours, minutes] = clock.map(Number);
  const instant = new TZDate(year!, month! - 1, dayOfMonth!, hours!, minutes!, timeZone);
  return new Date(instant.getTime()).toISOString();
}

export interface WallClock {
  date: string;
  time: string;
}

export function universalToLocal(value: Date | string | number, timeZone: string): WallClock {
  const date = inZone(value, timeZone);
  return { date: format(date, "yyyy-MM-dd"), time: format(date, "HH:mm") };
}

export function nowIn(timeZone: string, now: Date = new Date()): WallClock & { isoString: string } {
  return { ...universalToLocal(now, timeZone), isoString: now.toISOString() };
}
