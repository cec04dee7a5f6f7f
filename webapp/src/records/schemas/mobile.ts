/**
 * The mobile rule of worksheet creation: a number typed with brackets, hyphens,
 * a plus sign or blanks is checked and sent as its digits alone.
 */
import { z } from "zod";

const MOBILE_DECORATION = /[()\-+\s]/g;

export function stripMobile(mobile: string): string {
  return mobile.replace(MOBILE_DECORATION, "");
}

export const mobileSchema = z.preprocess(
  (value) => (typeof value === "string" ? stripMobile(value) : value),
  z
    .string()
    .min(1, { abort: true })
    .regex(/^\d{7,15}$/, { error: "ERR_MOBILE_INVALID_FORMAT" }),
);
