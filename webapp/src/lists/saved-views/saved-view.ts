/** A saved view: a list page with its filters and display options, kept as a menu entry. */
import { z } from "zod";

export interface SavedView {
  id: number;
  uuid: string;
  name: string;
  icon?: string | null;
  route: string;
  params?: Record<string, unknown> | null;
  pinned: boolean;
  /** Visible to every member of the workspace. */
  isShared: boolean;
  order: number;
  userId: number;
  accountId: number;
  createdAt: string;
  updatedAt: string;
}

/** What is sent to create or update a view. */
export const savedViewInputSchema = z.object({
  name: z
    .string()
    .trim()
    .min(1, { error: "ERR_NAME_REQUIRED", abort: true })
    .max(100, { error: "ERR_NAME_TOO_LONG" }),
  route: z.string().min(1, { error: "ERR_ROUTE_REQUIRED", abort: true }).max(255),
  params: z.record(z.string(), z.unknown()).optional(),
  pinned: z.boolean().default(false),
  isShared: z.boolean().default(false),
});

export type SavedViewInput = z.input<typeof savedViewInputSchema>;
