/** `Entry`: a task line of a worksheet (labour, part or free line); invoices reuse it. */
import { z } from "zod";
import { id, receivedDate } from "./common";
import { entryStatusSchema } from "./status";

export const ENTRY_TYPES = ["SERVICE", "PRODUCT", "UNCLASSIFIED"] as const;
export const RATE_TYPES = ["STANDARD", "FLAT"] as const;

/** Name of the worksheet's general time entry, which holds time logged without a task. */
export const GENERAL_TIME_ENTRY_NAME = "__TIMELOG__";
export const GENERAL_TIME_ENTRY_LABEL_KEY = "token.timelog";

export function isGeneralTimeEntry(entry: { name?: string | null }): boolean {
  return entry.name === GENERAL_TIME_ENTRY_NAME;
}

export const entryPriceSchema = z.object({
  id: id.optional(),
  valuePerUnit: z.union([z.number(), z.string()]).nullish(),
  rateType: z.enum(RATE_TYPES).default("STANDARD"),
  priceType: z.string().default("SELL"),
  costPerUnit: z.union([z.number(), z.string()]).nullish(),
  markupPercent: z.union([z.number(), z.string()]).nullish(),
  markupAmount: z.union([z.number(), z.string()]).nullish(),
});

const optionalText = z.string().min(1).nullish();

export const entrySchema = z.object({
  id: id.optional(),
  type: z.enum(ENTRY_TYPES),
  name: z.string().nullish(),
  content: z.string().nullish(),
  description: z.string().nullish(),
  statusId: id.nullish(),
  status: entryStatusSchema.nullish(),
  value_measured: z.number().nullish(),
  price: entryPriceSchema.optional(),
  related_item: z.looseObject({ id, name: z.string() }).optional(),
  priceId: id.nullish(),
  invoiceId: id.nullish(),
  invoice: z.object({ invoiceUuid: z.string(), invoiceId: id, uuid: z.string() }).nullish(),
  timelogs: z.array(z.looseObject({ id })).optional(),
  sourceType: z.string().optional(),
  sourceInspectionUuid: z.string().optional(),
  sourceItemLabel: z.string().optional(),
  sourceSeverity: z.string().optional(),
  createdAt: receivedDate.optional(),
  updatedAt: receivedDate.optional(),
});

export type Entry = z.input<typeof entrySchema>;

/** A line to be created needs a text or a title; each, when given, not empty. */
export const entryDraftSchema = entrySchema
  .extend({ name: optionalText, content: optionalText })
  .refine((entry) => Boolean(entry.content) || Boolean(entry.name), {
    error: "Either content or name must be provided",
    path: ["content"],
  });
