/** `WorksheetStatus` and `EntryStatus`: the user-defined status lists. */
import { z } from "zod";
import { STATUS_GROUPS } from "../status-groups";
import { id } from "./common";

/** The colour a new worksheet status starts with. */
export const DEFAULT_STATUS_COLOR = "#6b7280";

export const entryStatusSchema = z.object({
  id,
  name: z.string(),
  group: z.enum(STATUS_GROUPS),
  isDefault: z.boolean(),
  order: z.number().int(),
});

export type EntryStatus = z.input<typeof entryStatusSchema>;

export const worksheetStatusSchema = entryStatusSchema.extend({
  color: z.string().regex(/^#[0-9a-fA-F]{6}$/),
  count: z.number().int().optional(),
});

export type WorksheetStatus = z.input<typeof worksheetStatusSchema>;
